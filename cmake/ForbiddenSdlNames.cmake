# Writes the list of SDL's names for cmake/ForbiddenCalls.h: every name
# starting SDL_, TTF_ or IMG_ in the headers of SDL and its libraries among
# the folders given (the others, their own dependencies', are passed over),
# each made a macro that fails the game's code where it is used. Header guards
# are left out, so that including one of SDL's headers fails at its first
# declaration.
# Usage: cmake -DFOLDERS=<folders> -DOUT=<header> -P ForbiddenSdlNames.cmake
list(REMOVE_DUPLICATES FOLDERS)
set(sdl_folders "")
foreach(folder IN LISTS FOLDERS)
    if(EXISTS "${folder}/SDL.h" OR EXISTS "${folder}/SDL_ttf.h")
        list(APPEND sdl_folders "${folder}")
    endif()
endforeach()
set(names "")
foreach(folder IN LISTS sdl_folders)
    file(GLOB headers "${folder}/*.h")
    foreach(header IN LISTS headers)
        file(READ "${header}" text)
        # Longer names that only contain SDL_ are matched whole and dropped below.
        string(REGEX MATCHALL "[A-Za-z0-9_]*(SDL|TTF|IMG)_[A-Za-z0-9_]*" found "${text}")
        list(APPEND names ${found})
    endforeach()
endforeach()
list(FILTER names INCLUDE REGEX "^(SDL|TTF|IMG)_[A-Za-z0-9_]+$")
list(FILTER names EXCLUDE REGEX "_h_?$")
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names)
    message(FATAL_ERROR "no SDL names in ${FOLDERS}")
endif()

list(JOIN sdl_folders ", " from)
set(lines "// Written by cmake/ForbiddenSdlNames.cmake from SDL's headers in ${from}.\n#pragma once\n")
foreach(name IN LISTS names)
    string(APPEND lines "#define ${name} ZELVANE_SDL(${name})\n")
endforeach()
# Unchanged text leaves the file as it is, so that nothing rebuilds for it.
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${lines}" @ONLY)
