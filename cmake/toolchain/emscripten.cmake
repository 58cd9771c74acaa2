# Building for WebAssembly with Debian's own Emscripten, against the static libraries
# scripts/web-deps builds into BW_WEB_DEPS. Emscripten's ports (-sUSE_SDL=2 and the like) are never
# used: Debian keeps Emscripten's cache frozen. The programs run under node.
#
#   cmake -S . -B build-web-headless -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain/emscripten.cmake \
#         -DBW_WEB_DEPS=$(scripts/web-deps)
if(NOT EMSCRIPTEN_ROOT)
  set(EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
# The programs run under node, without node's own fetch(): where fetch() is there, Emscripten's
# loader asks it for the .wasm as a URL, which a file path is not. (Emscripten's platform file
# would name plain node.)
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(BW_NODE NAMES nodejs node)
  if(BW_NODE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${BW_NODE};--no-experimental-fetch" CACHE STRING
      "The program that runs the WebAssembly programs")
  endif()
endif()
include(${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The dependency folder reaches try_compile projects too.
if(NOT BW_WEB_DEPS AND DEFINED ENV{BW_WEB_DEPS})
  set(BW_WEB_DEPS "$ENV{BW_WEB_DEPS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BW_WEB_DEPS)

if(BW_WEB_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BW_WEB_DEPS})
  set(CMAKE_PREFIX_PATH ${BW_WEB_DEPS})
  # pkg-config sees only the WebAssembly libraries, never the machine's own.
  set(ENV{PKG_CONFIG_LIBDIR} "${BW_WEB_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# C++ exceptions stay on, as on every other platform: the kit catches a picture too big for the
# memory the system will give (std::bad_alloc) and fails that picture, not the game.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)

# Debian's Emscripten finds the parser its JS optimizer needs (node-acorn) only on this path, and
# the optimizer runs when a program is linked.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
