# The installable OpenGL panel: its library (one shared library, or the panel's and the stand-ins'
# static archives), the public headers under include/openglpanel, a CMake package
# (find_package(OpenGLPanel CONFIG) gives OpenGLPanel::OpenGLPanel) and a pkg-config file,
# openglpanel.pc.
include(CMakePackageConfigHelpers)

set(OPENGLPANEL_VERSION ${PROJECT_VERSION})
set(OPENGLPANEL_SOVERSION 1)

# Library target, exported name, file name; the panel first, then what it links, in link order.
set(OPENGLPANEL_LAYERS
    "bateau_glpanel:OpenGLPanel:openglpanel"
    "bateau_vcl:Vcl:openglpanel-vcl"
    "bateau_winapi:WinApi:openglpanel-winapi"
    "bateau_x11:X11Engine:openglpanel-x11"
    "bateau_wayland:WaylandEngine:openglpanel-wayland"
    "bateau_fonts:Fonts:openglpanel-fonts")

if(BUILD_SHARED_LIBS)
    # One shared library, libopenglpanel.so, holding the six layers whole; only the names marked
    # OPENGLPANEL_API leave it. A consumer needs nothing else but OpenGL for its own drawing.
    set(OPENGLPANEL_CMAKE_DEPENDENCIES "OpenGL COMPONENTS OpenGL")
    set(OPENGLPANEL_PKGCONFIG_REQUIRES gl glu)
    set(layer_objects)
    foreach(entry IN LISTS OPENGLPANEL_LAYERS)
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 target)
        list(APPEND layer_objects $<TARGET_OBJECTS:${target}>)
    endforeach()
    # The layers' own objects, whole; linking the panel's archive as well brings in what they need
    # (Qt, CUPS, Xlib, GLX, FreeType, fontconfig), since nothing of the archives is left to take.
    add_library(openglpanel SHARED ${layer_objects})
    target_link_libraries(openglpanel PRIVATE bateau_glpanel PUBLIC OpenGL::GL OpenGL::GLU)
    target_include_directories(openglpanel INTERFACE $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                                     $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/platform/winapi/include>
                                                     $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/openglpanel>)
    target_compile_features(openglpanel INTERFACE cxx_std_20)
    set_target_properties(openglpanel PROPERTIES EXPORT_NAME OpenGLPanel VERSION ${OPENGLPANEL_VERSION}
                                                 SOVERSION ${OPENGLPANEL_SOVERSION})
    set(targets openglpanel)
    set(pkgconfig_libs "-lopenglpanel")
    add_library(OpenGLPanel::OpenGLPanel ALIAS openglpanel)
else()
    # The six layers as static archives, linked in order by the exported targets.
    set(OPENGLPANEL_CMAKE_DEPENDENCIES
        "Qt6 COMPONENTS Widgets Gui PrintSupport"
        "OpenGL COMPONENTS OpenGL GLX EGL"
        "X11"
        "Freetype"
        "Fontconfig")
    set(OPENGLPANEL_PKGCONFIG_REQUIRES Qt6Widgets Qt6Gui Qt6PrintSupport x11 xext gl glx glu egl wayland-client
        wayland-egl freetype2 fontconfig)
    set(targets)
    set(pkgconfig_libs)
    foreach(entry IN LISTS OPENGLPANEL_LAYERS)
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 target)
        list(GET parts 1 export_name)
        list(GET parts 2 file_name)
        set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name} OUTPUT_NAME ${file_name})
        list(APPEND targets ${target})
        string(APPEND pkgconfig_libs " -l${file_name}")
    endforeach()
    # libcups is not linked: the printer opens it on the first print.
    if(CMAKE_DL_LIBS)
        string(APPEND pkgconfig_libs " -l${CMAKE_DL_LIBS}")
    endif()
    # The tree's own consumers (examples/) use the name an installed package gives.
    add_library(OpenGLPanel::OpenGLPanel ALIAS bateau_glpanel)
endif()

install(TARGETS ${targets} EXPORT OpenGLPanelTargets COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers are the panel's header and the two umbrella headers with everything they
# include of the tree, found by following the quoted includes; the rest stays inside the libraries.
function(openglpanel_public_headers out)
    set(pending ${ARGN})
    set(found)
    while(pending)
        list(POP_FRONT pending header)
        if(header IN_LIST found)
            continue()
        endif()
        list(APPEND found ${header})
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                                   ${CMAKE_SOURCE_DIR}/${header})
        file(STRINGS ${CMAKE_SOURCE_DIR}/${header} includes REGEX "^#include \"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
            list(APPEND pending ${included})
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Screen.h stays out of Vcl.h (Xlib has a type of that name) but is public: a form built in code
# scales itself with Screen->PixelsPerInch().
openglpanel_public_headers(OPENGLPANEL_HEADERS glpanel/OpenGLPanel.h platform/vcl/Vcl.h
                           platform/vcl/forms/Screen.h platform/winapi/WinApi.h)
foreach(header IN LISTS OPENGLPANEL_HEADERS)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/openglpanel/${folder}
            COMPONENT development)
endforeach()

# <windows.h> (and <Windows.h>) at the top of the include folder, where a ported program finds it.
install(FILES ${CMAKE_SOURCE_DIR}/platform/winapi/include/windows.h ${CMAKE_SOURCE_DIR}/platform/winapi/include/Windows.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/openglpanel COMPONENT development)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/OpenGLPanel)
install(EXPORT OpenGLPanelTargets NAMESPACE OpenGLPanel:: DESTINATION ${config_dir} COMPONENT development)

set(OPENGLPANEL_FIND_DEPENDENCIES "")
foreach(dependency IN LISTS OPENGLPANEL_CMAKE_DEPENDENCIES)
    string(APPEND OPENGLPANEL_FIND_DEPENDENCIES "find_dependency(${dependency})\n")
endforeach()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OpenGLPanelConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/OpenGLPanelConfig.cmake
                              INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/OpenGLPanelConfigVersion.cmake
                                 VERSION ${OPENGLPANEL_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/OpenGLPanelConfig.cmake
              ${CMAKE_BINARY_DIR}/package/OpenGLPanelConfigVersion.cmake
        DESTINATION ${config_dir} COMPONENT development)

# The pkg-config file finds the prefix from its own place, so the package can be installed under
# any prefix (spaces included) and moved; pkg-config escapes the spaces in what it prints.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH OPENGLPANEL_PC_TO_PREFIX /prefix/${pkgconfig_dir} /prefix)
list(JOIN OPENGLPANEL_PKGCONFIG_REQUIRES " " OPENGLPANEL_PC_REQUIRES)
string(STRIP "${pkgconfig_libs}" OPENGLPANEL_PC_LIBS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/openglpanel.pc.in ${CMAKE_BINARY_DIR}/package/openglpanel.pc @ONLY)
# openglpanel-c.pc is the same without the C++ standard, for a program's C sources (a compiler of C
# refuses -std=c++20).
configure_file(${CMAKE_CURRENT_LIST_DIR}/openglpanel-c.pc.in ${CMAKE_BINARY_DIR}/package/openglpanel-c.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/openglpanel.pc ${CMAKE_BINARY_DIR}/package/openglpanel-c.pc
        DESTINATION ${pkgconfig_dir} COMPONENT development)
