# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix threads variant, which
# std::thread and GoogleTest need) and runs the programs it builds under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
# The Qt built for Windows (scripts/build-qt-windows.sh prints its prefix), searched like the
# compiler's own root; the check builds of try_compile are given it too.
if(AXIORA_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${AXIORA_WINDOWS_QT})
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AXIORA_WINDOWS_QT)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libstdc++, libgcc, winpthread) is linked in, so an .exe runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package puts the loader outside PATH; the wine package adds a wrapper on it.
find_program(AXIORA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(AXIORA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AXIORA_WINE})
endif()
