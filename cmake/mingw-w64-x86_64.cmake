# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for std::thread
# and std::mutex), run under wine: scripts/test-windows.sh uses it.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKODRA_BUILD_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KODRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KODRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KODRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KODRA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KODRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libgcc, libstdc++, winpthread) goes into every program and DLL, so that one runs from
# any folder, under wine as on Windows, with no mingw DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test programs (and GoogleTest's discovery of their tests) run through wine. wine64 directly: the
# "wine" wrapper complains on every start when there is no 32-bit wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(KODRA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(KODRA_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${KODRA_WINE})
    endif()
endif()

# wine 8's cmd reads a batch file in the OEM code page, not in the console's as Windows' cmd does, so
# "chcp 65001" can't switch it. The batch test runs under a locale whose ANSI and OEM code pages are
# UTF-8 for wine (Hindi has no legacy code page); KODRA_WINE_LOCPATH is a folder holding hi_IN.UTF-8
# (localedef), made by scripts/test-windows.sh. Every other test keeps the default code pages (1252
# and 437), where only the wide API opens a name outside them.
if(KODRA_WINE AND KODRA_WINE_LOCPATH AND CMAKE_CROSSCOMPILING_EMULATOR STREQUAL KODRA_WINE)
    set(KODRA_UTF8_CODE_PAGE_EMULATOR env LOCPATH=${KODRA_WINE_LOCPATH} LC_ALL=hi_IN.UTF-8 ${KODRA_WINE})
endif()
