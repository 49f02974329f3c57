# The Windows installer and portable zip (CPack's NSIS and ZIP generators), made by scripts/package-windows.sh
# in the Windows build folder: kodra-wizard-VERSION-win64.exe and kodra-wizard-VERSION-win64.zip.
#
# Both hold one folder: kodra-wizard.exe, kodra-inspect.exe, kodra-extract.exe and libkodramtr.dll side by
# side (a Windows program finds its DLLs beside it; Qt and the C++ runtime are linked in), README.md and
# LICENSE, and a folder "translations" with the window's translations and Qt's own of the same languages.
# The installer puts it into Program Files, with a Start menu entry, an uninstaller, an "Open with"
# entry for .mkv, .mka, .mks, .webm and .mk3d and "Extract streams with Kodra Wizard" on the context menu of
# .mkv, .mka, .mks and .webm files; the zip's folder runs from wherever it is unpacked, and keeps its
# settings beside the program when it can write there. Only the component "windows" is packed: the desktop entry,
# icons and manual pages of data/ are the Linux desktop's.
# Included from Packaging.cmake, which has named the programs and set what both packagings share.
install(TARGETS ${kodra_programs} kodramtr
        RUNTIME DESTINATION . COMPONENT windows LIBRARY DESTINATION . COMPONENT windows)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT windows)
if(KODRA_QM_FILES)
    install(FILES ${KODRA_QM_FILES} DESTINATION translations COMPONENT windows)
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};windows;/")
set(CPACK_PACKAGE_FILE_NAME kodra-wizard-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kodra Wizard")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kodra Wizard")
# Start menu: the wizard itself (the uninstaller has its entry under Apps & features). The programs sit
# in the install folder itself, not in a bin/ under it.
set(CPACK_NSIS_MENU_LINKS kodra-wizard.exe "Kodra Wizard")

# A 64-bit installer for the 64-bit program (Debian's nsis has the amd64 stubs); it then needs no 32-bit
# part of Windows or of wine. Its footer names the program, not the installer builder (a define: CPack's
# CPACK_NSIS_BRANDING_TEXT always adds a /TRIM option, which makensis refuses on any system but Windows).
set(CPACK_NSIS_DEFINES "Target amd64-unicode
BrandingText 'Kodra Wizard ${PROJECT_VERSION}'")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Kodra Wizard")
set(CPACK_NSIS_PACKAGE_NAME "Kodra Wizard")  # also the Start menu folder
set(CPACK_NSIS_INSTALLED_ICON_NAME kodra-wizard.exe)
# The installer and its uninstaller carry the program's icon and pictures of it and are sharp on a scaled
# screen; the last page offers to start the wizard (ticked).
set(CPACK_NSIS_MUI_ICON ${KODRA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KODRA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${KODRA_WINDOWS_INSTALLER_SIDE})
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${KODRA_WINDOWS_INSTALLER_SIDE})
set(CPACK_NSIS_MUI_HEADERIMAGE ${KODRA_WINDOWS_INSTALLER_HEADER})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kodra-wizard.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${KODRA_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# "Open with": the program registered under Applications with the types it opens, and named in each
# type's list, so that Explorer offers it without taking the type's default from another program. The
# uninstaller takes all of it away, and the settings an unprotected install may have kept beside the
# program (Program Files isn't writable on Windows, so there they are in %APPDATA%).
set(kodra_app "Software\\\\Classes\\\\Applications\\\\kodra-wizard.exe")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr HKLM '${kodra_app}' 'FriendlyAppName' 'Kodra Wizard'
     WriteRegStr HKLM '${kodra_app}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\kodra-wizard.exe\\\" \\\"%1\\\"'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey HKLM '${kodra_app}'
     Delete '$INSTDIR\\\\Kodra.ini'")
foreach(type mkv mka mks webm mk3d)
    string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
     WriteRegStr HKLM '${kodra_app}\\\\SupportedTypes' '.${type}' ''
     WriteRegStr HKLM 'Software\\\\Classes\\\\.${type}\\\\OpenWithList\\\\kodra-wizard.exe' '' ''")
    string(APPEND CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
     DeleteRegKey HKLM 'Software\\\\Classes\\\\.${type}\\\\OpenWithList\\\\kodra-wizard.exe'")
endforeach()
# "Extract streams with Kodra Wizard" on the context menu of every Matroska file, whichever program opens
# it: a verb under the type's SystemFileAssociations, which no other program's association replaces. The
# uninstaller takes the verb away and leaves the rest of each type's key to whoever else uses it.
set(kodra_verb "KodraWizard.Extract")
foreach(type mkv mka mks webm)
    set(key "Software\\\\Classes\\\\SystemFileAssociations\\\\.${type}\\\\shell\\\\${kodra_verb}")
    string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
     WriteRegStr HKLM '${key}' 'MUIVerb' 'Extract streams with Kodra Wizard'
     WriteRegStr HKLM '${key}' 'Icon' '\\\"$INSTDIR\\\\kodra-wizard.exe\\\",0'
     WriteRegStr HKLM '${key}\\\\command' '' '\\\"$INSTDIR\\\\kodra-wizard.exe\\\" \\\"%1\\\"'")
    string(APPEND CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
     DeleteRegKey HKLM '${key}'")
endforeach()
include(CPack)
