# The Windows face as a ported program sees it: <windows.h> (platform/winapi/include), read as C and
# as C++, and what wglGetProcAddress knows of OpenGL: the table of every OpenGL function with the
# version or extensions that bring it, made at build time from the Khronos registry (gl.xml, of the
# khronos-api package).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(BATEAU_KHRONOS_GL_XML gl.xml PATHS /usr/share/khronos-api NO_DEFAULT_PATH REQUIRED
          DOC "The Khronos OpenGL registry")

set(gl_function_table ${CMAKE_BINARY_DIR}/generated/GlFunctionTable.generated.cpp)
add_custom_command(OUTPUT ${gl_function_table}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gl-function-table.py
                           ${BATEAU_KHRONOS_GL_XML} ${gl_function_table}
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/gl-function-table.py ${BATEAU_KHRONOS_GL_XML}
                   COMMENT "Making the table of OpenGL functions from the Khronos registry" VERBATIM)
target_sources(bateau_winapi PRIVATE ${gl_function_table})

# <windows.h> for the tree's own consumers; installed, it sits at the top of include/openglpanel.
target_include_directories(bateau_winapi PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/platform/winapi/include>)

# The Windows headers compile as C11 and as C++ with every warning, as a ported source includes
# them, before the Khronos registry's wglext.h (of khronos-api).
add_library(bateau_windows_headers_c OBJECT ${CMAKE_SOURCE_DIR}/tests/platform/winapi/headers/WindowsHeaderInC.c)
set_target_properties(bateau_windows_headers_c PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(bateau_windows_headers_c PRIVATE -Wpedantic)
add_library(bateau_windows_headers_cxx OBJECT ${CMAKE_SOURCE_DIR}/tests/platform/winapi/headers/WindowsHeaderInCpp.cpp)
foreach(target bateau_windows_headers_c bateau_windows_headers_cxx)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform/winapi/include
                                                 /usr/include/khronos-api)
endforeach()
