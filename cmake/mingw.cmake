# Cross toolchain for the Windows targets (MinGW-w64, posix thread flavour),
# one triple a tree: MINGW_TRIPLE is i686-w64-mingw32 or x86_64-w64-mingw32
# (the win32 and win64 presets set it). Test programs run under Wine through
# the cross-compiling emulator, the loader of the triple's bitness called
# directly: the wine wrapper script would start the 32-bit loader first.
if(NOT MINGW_TRIPLE MATCHES "^(i686|x86_64)-w64-mingw32$")
    message(FATAL_ERROR "MINGW_TRIPLE must be i686-w64-mingw32 or x86_64-w64-mingw32, not '${MINGW_TRIPLE}'")
endif()
if(NOT DEPS_ROOT)
    message(FATAL_ERROR "DEPS_ROOT is empty: configure through scripts/build.sh, or source scripts/env.sh first")
endif()
set(MINGW_TRIPLE "${MINGW_TRIPLE}" CACHE STRING "the MinGW-w64 target triple")
set(DEPS_ROOT "${DEPS_ROOT}" CACHE PATH "cached dependency prefixes, one folder per triple")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_TRIPLE DEPS_ROOT)

set(CMAKE_SYSTEM_NAME Windows)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${MINGW_TRIPLE}")
set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE} ${DEPS_ROOT}/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
endif()
