# Cross build for 64-bit Windows with Debian's mingw-w64 (make windows).
#
# The -posix variant of the compiler: the default (win32 threads) one has no std::thread
# nor std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with nothing beside it: the compiler's own runtime (libstdc++, libgcc,
# winpthreads) linked in, leaving only the system's DLLs to import.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Windows programs built here run under wine (tests/hosts/win32/wine_run.sh), in the prefix
# that the caller names.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/hosts/win32/wine_run.sh)
