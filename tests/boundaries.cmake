# Fails when a file includes what its layer must not see. userfiles/ (the
# program's small files, below the game and the platform) includes nothing of
# the project but itself. The engine knows nothing of windows, the platform or
# SDL; it keeps its high score through userfiles/. The game's window code reaches the
# platform only through its umbrella headers (Win32.h and the class library's),
# never SDL, and keeps the record of games through userfiles/. Inside the
# platform each part includes only its own headers and those of the parts
# below it (afx -> user -> gdi, loader -> core; backends
# over them), a part's *Internal.h headers stay within the part, only the
# backends include SDL's umbrella header, and the class library no SDL at all.
# Usage: cmake -DROOT=<source folder> -P boundaries.cmake
set(bad "")

# check_files(<files> <allowed quoted includes> <forbidden includes>)
function(check_files files allowed_pattern forbidden_pattern)
    foreach(f IN LISTS files)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"" AND NOT line MATCHES "${allowed_pattern}")
                list(APPEND bad "${f}: ${line}")
            elseif(line MATCHES "${forbidden_pattern}")
                list(APPEND bad "${f}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(bad "${bad}" PARENT_SCOPE)
endfunction()

function(sources_of folder out)
    file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

sources_of(userfiles userfiles_files)
check_files("${userfiles_files}" "\"userfiles/" "<(SDL|afx)")

sources_of(engine engine_files)
check_files("${engine_files}" "\"(engine|userfiles)/" "<(SDL|afx)|\"(window|platform)/")

file(GLOB window_files "${ROOT}/window/*.h" "${ROOT}/window/*.cpp")
check_files("${window_files}"
            "\"(engine/|window/|res/|platform/Win32\\.h|platform/afx/Afx[A-Za-z]*\\.h|userfiles/)"
            "<SDL|\"platform/afx/[A-Za-z]*Internal\\.h")

# Each part: the parts it may include, the SDL headers it may include.
set(parts core gdi loader user afx backends/headless backends/sdl)
set(core_uses "core")
set(gdi_uses "core|gdi")
set(loader_uses "core|loader")
set(user_uses "core|gdi|loader|user")
set(afx_uses "core|gdi|loader|user|afx")
set(backends/headless_uses "core|gdi|loader|user|backends/headless")
set(backends/sdl_uses "core|gdi|loader|user|afx|backends/sdl")
# Below the backends, SDL's narrow headers only (surfaces, memory streams).
set(sdl_umbrella "<SDL\\.h>|<SDL_image\\.h>|")
set(core_forbids "${sdl_umbrella}")
set(gdi_forbids "${sdl_umbrella}")
set(loader_forbids "${sdl_umbrella}")
set(user_forbids "${sdl_umbrella}")
set(afx_forbids "<SDL|")

foreach(part IN LISTS parts)
    sources_of(platform/${part} part_files)
    # The umbrella header is for the class library and the backends, above the system's parts.
    set(allowed "\"platform/(${${part}_uses})/")
    if(part MATCHES "afx|backends")
        set(allowed "${allowed}|\"platform/Win32\\.h\"")
    endif()
    # The desktop window's settings are kept as the high score is.
    if(part STREQUAL "backends/sdl")
        set(allowed "${allowed}|\"userfiles/")
    endif()
    # Another part's internals: "platform/<other>/...Internal.h".
    set(others "")
    foreach(other IN LISTS parts)
        if(NOT other STREQUAL part)
            list(APPEND others "${other}")
        endif()
    endforeach()
    list(JOIN others "|" others)
    check_files("${part_files}" "${allowed}"
                "${${part}_forbids}\"platform/(${others})/[A-Za-z]*Internal\\.h\"")
endforeach()

check_files("${ROOT}/platform/Win32.h" "\"platform/(core|gdi|loader|user)/" "<")

if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "includes across a layer's boundary:\n${text}")
endif()
