# What `cmake --install` puts under the prefix for the program itself: the command
# bin/bateau-a-voile (a launcher that starts the program in its data folder), the program under
# libexec, the eight textures, the menu entry, the icon as SVG and PNG, the AppStream metainfo and
# the manual page.
set(PROGRAM_NAME bateau-a-voile)
set(PROGRAM_ID io.github.bateau_a_voile.BateauAVoile)
set(PROGRAM_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${PROGRAM_NAME})
set(PROGRAM_EXECUTABLE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${PROGRAM_NAME})
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS bateau RUNTIME DESTINATION ${PROGRAM_EXECUTABLE_DIR} COMPONENT program)
file(RELATIVE_PATH PROGRAM_BIN_TO_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PROGRAM_DATA_DIR})
file(RELATIVE_PATH PROGRAM_BIN_TO_EXECUTABLE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PROGRAM_EXECUTABLE_DIR}/bateau)
configure_file(${packaging}/${PROGRAM_NAME}.in ${CMAKE_BINARY_DIR}/packaging/${PROGRAM_NAME} @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${PROGRAM_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)

file(GLOB textures ${CMAKE_SOURCE_DIR}/assets/*.bmp)
install(FILES ${textures} DESTINATION ${PROGRAM_DATA_DIR} COMPONENT program)
install(FILES ${packaging}/${PROGRAM_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES ${packaging}/${PROGRAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(FILES ${packaging}/${PROGRAM_NAME}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# The icon is drawn once, as SVG; the PNG sizes are rendered from it at build time.
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${packaging}/${PROGRAM_NAME}.svg DESTINATION ${icons}/scalable/apps RENAME ${PROGRAM_ID}.svg
        COMPONENT program)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(rendered)
foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/${PROGRAM_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${packaging}/${PROGRAM_NAME}.svg -o ${png}
                       DEPENDS ${packaging}/${PROGRAM_NAME}.svg)
    list(APPEND rendered ${png})
    install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps COMPONENT program)
endforeach()
add_custom_target(program_icons ALL DEPENDS ${rendered})
# The same pictures built into the program, for its windows wherever no icon theme has its icon: a
# build run from its tree, or a prefix the desktop does not look in.
set(program_icon_source ${CMAKE_BINARY_DIR}/generated/ProgramIcon.cpp)
string(REPLACE ";" "|" rendered_list "${rendered}")
add_custom_command(OUTPUT ${program_icon_source}
                   COMMAND ${CMAKE_COMMAND} -DINPUTS=${rendered_list} -DOUTPUT=${program_icon_source}
                           -DSYMBOL=ProgramIconFiles -P ${packaging}/embed-icon.cmake
                   DEPENDS ${rendered} ${packaging}/embed-icon.cmake VERBATIM)
target_sources(bateau_form PRIVATE ${program_icon_source})

# `cpack -G DEB` in the build folder makes two Debian packages of one build: bateau-a-voile (the
# program) and libopenglpanel-dev (the panel's library, headers, CMake and pkg-config files). Their
# dependencies are found with dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "Bateau à voile")
set(CPACK_PACKAGE_CONTACT "The Bateau à voile developers")
set(CPACK_COMPONENTS_ALL program development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${PROGRAM_NAME})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION games)
# Qt's Wayland platform, on which the program runs in a Wayland session; without it the program
# still starts there, through XWayland. The Wayland client, EGL window and EGL libraries themselves
# come from dpkg-shlibdeps, since the program links them.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS qt6-wayland)
# Each package's description: its own synopsis on the first line, then the text, whose lines the
# generator indents by one space as the control file wants them. No CPACK_PACKAGE_DESCRIPTION_SUMMARY:
# the generator would put it before both as their synopsis.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Sailing boat simulator in real time, in 3D
Bateau a voile simulates a sailing boat on a flat sea and shows it in a three-dimensional view,
with a control panel in French: trim the sail and turn the rudder from the keyboard, set the
wind, fly a free camera.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libopenglpanel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What a program built against the package needs besides: the headers of the dependencies that
# its CMake package and pkg-config file name (the shared library's own run-time ones come from
# dpkg-shlibdeps), and libcups, which the printer opens when it first prints and so no link names.
if(BUILD_SHARED_LIBS)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libgl-dev, libglu1-mesa-dev, libcups2")
else()
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
        "qt6-base-dev, libcups2, libgl-dev, libglu1-mesa-dev, libegl-dev, libwayland-dev, libx11-dev, libxext-dev, libfreetype-dev, libfontconfig-dev")
endif()
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "OpenGL panel control for Qt 6 programs (development files)
TOpenGLPanel hosts an OpenGL rendering context in a panel control, with bitmap and outline text,
BMP textures, snapshots and printing: its library, headers, CMake package and pkg-config file.")
include(CPack)
