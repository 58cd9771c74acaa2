# Cross-building for 64-bit Windows with Debian's mingw-w64 (the -posix compilers, whose C++
# library has std::thread), against the libraries scripts/windows-deps builds into BW_WINDOWS_DEPS.
# Programs run at build time and the tests run under Wine.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain/mingw-w64-x86_64.cmake \
#         -DBW_WINDOWS_DEPS=$(scripts/windows-deps)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BW_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BW_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BW_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${BW_MINGW_HOST}-windres)

# The dependency folder reaches try_compile projects too.
if(NOT BW_WINDOWS_DEPS AND DEFINED ENV{BW_WINDOWS_DEPS})
  set(BW_WINDOWS_DEPS "$ENV{BW_WINDOWS_DEPS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BW_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${BW_MINGW_HOST} ${BW_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(BW_WINDOWS_DEPS)
  set(CMAKE_PREFIX_PATH ${BW_WINDOWS_DEPS})
  # pkg-config sees only the Windows libraries, never the machine's own.
  set(ENV{PKG_CONFIG_LIBDIR} "${BW_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(BW_WINE NAMES wine wine64)
  if(BW_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BW_WINE})
  endif()
endif()
