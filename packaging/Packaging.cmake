# Install rules and the Debian package (CPack); on Windows the installer and the zip instead
# (PackagingWindows.cmake). Included from the top-level CMakeLists.txt after src/, so
# that the targets exist; KODRA_INSTALL_LIBDIR is the library folder under the prefix (for the tests).
#
# Layout under any prefix (GNUInstallDirs):
#   bin/kodra-wizard, bin/kodra-inspect, bin/kodra-extract
#   LIBDIR/kodra-wizard/libkodramtr.so   the reader: private to the programs, so it stays out of the
#                                        linker's search path and needs no shlibs or ldconfig entry;
#                                        LIBDIR is Debian's multiarch folder (lib/x86_64-linux-gnu)
#                                        under every prefix there, as the linker's own folders are
#   share/kodra-wizard/translations     the window's translations (kodra_LANGUAGE.qm), found relative to
#                                        the program too; Qt's own come from the system's
#                                        qt6-translations-l10n, which the package recommends
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1, share/doc/kodra-wizard
# The window finds the reader through a RUNPATH relative to itself ($ORIGIN), so an install under any prefix
# works, and keeps working when the whole prefix is moved or copied. The command-line programs have the
# reader linked in and no RUNPATH: the loader looks for the C library where the system keeps it, at once.

# The programs, and what the Debian package and the Windows installer and zip say of themselves alike.
set(kodra_programs kodra-inspect kodra-extract)
if(TARGET kodra-wizard)  # not in a build without Qt (KODRA_BUILD_GUI=OFF)
    list(APPEND kodra_programs kodra-wizard)
endif()
set(CPACK_PACKAGE_NAME kodra-wizard)
set(CPACK_PACKAGE_VENDOR "Kodra Wizard developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wizard to take the streams out of Matroska files")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
    return()
endif()

set(kodra_libdir ${CMAKE_INSTALL_LIBDIR})
if(CMAKE_LIBRARY_ARCHITECTURE AND kodra_libdir STREQUAL "lib")
    # GNUInstallDirs picks the multiarch folder for the prefix /usr only; the package's private folder
    # must not sit right under /usr/lib either, where CPack would add ldconfig calls to the package.
    set(kodra_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(KODRA_INSTALL_LIBDIR ${kodra_libdir})
set(KODRA_INSTALL_PRIVATE_LIBDIR ${kodra_libdir}/kodra-wizard)
# Absolute install folders (given by hand) tie the programs to them; relative ones move with the prefix.
if(IS_ABSOLUTE "${KODRA_INSTALL_PRIVATE_LIBDIR}")
    set(kodra_install_rpath ${KODRA_INSTALL_PRIVATE_LIBDIR})
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(kodra_install_rpath ${CMAKE_INSTALL_PREFIX}/${KODRA_INSTALL_PRIVATE_LIBDIR})
else()
    file(RELATIVE_PATH kodra_lib_from_bin /${CMAKE_INSTALL_BINDIR} /${KODRA_INSTALL_PRIVATE_LIBDIR})
    set(kodra_install_rpath "$ORIGIN/${kodra_lib_from_bin}")
endif()

if(TARGET kodra-wizard)
    set_target_properties(kodra-wizard PROPERTIES INSTALL_RPATH "${kodra_install_rpath}")
endif()
install(TARGETS ${kodra_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kodramtr LIBRARY DESTINATION ${KODRA_INSTALL_PRIVATE_LIBDIR} NAMELINK_SKIP)
if(KODRA_QM_FILES)
    install(FILES ${KODRA_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kodra-wizard/translations)
endif()

set(KODRA_MAINTAINER "Kodra Wizard developers <kodra-wizard@users.noreply.github.com>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
set(kodra_docdir ${CMAKE_INSTALL_DATADIR}/doc/kodra-wizard)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${kodra_docdir})
# The changelog's date is the release's, as the mail format writes it.
execute_process(COMMAND date -u -R -d "${KODRA_RELEASE_DATE}" OUTPUT_VARIABLE KODRA_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${KODRA_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(kodra_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${kodra_docdir})

# The Debian package: scripts/package.sh runs cpack in build/, giving build/kodra-wizard_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${KODRA_MAINTAINER}")
# The extended description: lines of at most 80 columns, as the package tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Kodra Wizard takes tracks, attachments, chapters and cue sheets out of a"
    "Matroska file (.mkv, .mka, .mks, WebM .webm, stereo 3D .mk3d) without"
    "typing commands: pick a file and an output folder, tick what you want, and"
    "the wizard runs mkvextract for it, with a progress bar and a log."
    ""
    "The file's headers are read by the wizard's own small reader library;"
    "every extraction is done by mkvextract from MKVToolNix. The kodra-inspect"
    "command prints a file's summary and content list, or the mkvextract"
    "command line for it; kodra-extract runs the wizard's job without a window"
    "for a whole library of files, as safely as the wizard does.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KODRA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the shared libraries the programs load
# The wizard starts without MKVToolNix, but extracts nothing; without Qt's translations its own dialogs
# (files, folders) stay English in a translated window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mkvtoolnix, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
