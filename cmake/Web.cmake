# The browser build, configured with emscripten's emcmake: SDL2 and SDL2_ttf
# come from scripts/web-deps.sh's WebAssembly build of Debian's sources
# (ZELVANE_WEB_DEPS, the prefix it prints), and the picture tools that run
# during the build from a native build of the same sources, which exports
# them (ZELVANE_HOST_TOOLS, its ZelvaneHostTools.cmake). scripts/web.sh sets
# both. Included from the top CMakeLists.txt.
set(ZELVANE_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly SDL2, SDL2_ttf, freetype and harfbuzz")
set(ZELVANE_HOST_TOOLS "" CACHE FILEPATH "ZelvaneHostTools.cmake of a native build")
if(NOT EXISTS ${ZELVANE_WEB_DEPS}/lib/libSDL2.a)
    message(FATAL_ERROR "ZELVANE_WEB_DEPS (${ZELVANE_WEB_DEPS}) holds no WebAssembly SDL2: "
                        "run scripts/web-deps.sh and pass the prefix it prints")
endif()
if(NOT EXISTS ${ZELVANE_HOST_TOOLS})
    message(FATAL_ERROR "ZELVANE_HOST_TOOLS (${ZELVANE_HOST_TOOLS}) is not a native build's "
                        "ZelvaneHostTools.cmake")
endif()
include(${ZELVANE_HOST_TOOLS})

# The libraries under the names the desktop's pkg-config gives them, so the
# platform's parts link them the same way in both builds.
function(zelvane_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} INTERFACE ${ZELVANE_WEB_DEPS}/include/SDL2)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
zelvane_web_library(PkgConfig::SDL2 ${ZELVANE_WEB_DEPS}/lib/libSDL2.a)
zelvane_web_library(PkgConfig::SDL2_TTF ${ZELVANE_WEB_DEPS}/lib/libSDL2_ttf.a
                    ${ZELVANE_WEB_DEPS}/lib/libharfbuzz.a ${ZELVANE_WEB_DEPS}/lib/libfreetype.a
                    PkgConfig::SDL2)

# The game's own code is optimised as one program at the link: 16 KB less
# gzip than compiling each file for size alone.
add_compile_options(-flto)
add_link_options(-flto)

# Programs built for node (the engine's tests) load their .wasm from a file,
# which this node's fetch() cannot.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)

# Functions Asyncify leaves as they are, though they make indirect calls: the
# font and text libraries, SDL's blitters and its joystick and game
# controller layers never reach a sleep, so they are never on the stack while
# the program sleeps and need no way to unwind it.
# Given to the link as a response file (-sASYNCIFY_REMOVE=@...), one pattern a line.
set(ZELVANE_ASYNCIFY_REMOVE ${CMAKE_BINARY_DIR}/asyncify-remove.txt)
string(JOIN "\n" asyncify_remove
       "FT_*" "ft_*" "tt_*" "TT_*" "sfnt_*" "gray_*" "hb_*" "_hb_*" "OT::*" "TTF_*"
       "Blit*" "SDL_Blit*" "SDL_LowerBlit*" "SDL_SoftStretch*" "SDL_Joystick*" "SDL_GameController*"
       "SDL_PrivateJoystick*" "SDL_PrivateGameController*" "EMSCRIPTEN_Joystick*" "Emscripten_JoyStick*"
       "HandleJoystick*")
file(CONFIGURE OUTPUT ${ZELVANE_ASYNCIFY_REMOVE} CONTENT "${asyncify_remove}\n")
