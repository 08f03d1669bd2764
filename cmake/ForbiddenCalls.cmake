# The game's own code compiled with cmake/ForbiddenCalls.h put before its
# first line, so that a call it may not make fails the build. Included from
# the top CMakeLists.txt; the game's targets call zelvane_forbid_platform_calls.

# SDL's names, written from the headers of the SDL the build links.
set(ZELVANE_FORBIDDEN_SDL_NAMES ${CMAKE_BINARY_DIR}/cmake/ForbiddenSdlNames.h)
add_custom_command(
    OUTPUT ${ZELVANE_FORBIDDEN_SDL_NAMES}
    COMMAND ${CMAKE_COMMAND}
            "-DFOLDERS=$<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:PkgConfig::SDL2_TTF,INTERFACE_INCLUDE_DIRECTORIES>"
            -DOUT=${ZELVANE_FORBIDDEN_SDL_NAMES} -P ${CMAKE_CURRENT_LIST_DIR}/ForbiddenSdlNames.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ForbiddenSdlNames.cmake
    COMMENT "Listing SDL's names for the game's forbidden calls"
    VERBATIM)
add_custom_target(forbidden_sdl_names DEPENDS ${ZELVANE_FORBIDDEN_SDL_NAMES})

# zelvane_forbid_platform_calls(<target> [SOURCES <files>...]): the target's
# files, or only the SOURCES given (the game's own files built into a target
# of another kind), may not make the calls cmake/ForbiddenCalls.h names.
function(zelvane_forbid_platform_calls target)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    set(header ${PROJECT_SOURCE_DIR}/cmake/ForbiddenCalls.h)
    if(ARG_SOURCES)
        # A source's options take no SHELL: group; nothing merges them either.
        set_property(SOURCE ${ARG_SOURCES} TARGET_DIRECTORY ${target} APPEND
                     PROPERTY COMPILE_OPTIONS -include ${header})
    else()
        target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
    endif()
    add_dependencies(${target} forbidden_sdl_names)
endfunction()
