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
# The tests of a layer include that layer, the layers below it, their tests'
# helpers and tests/support (see "The tests" below).
# Usage: cmake -DROOT=<source folder> -P boundaries.cmake
cmake_minimum_required(VERSION 3.25)
set(bad "")

# check_files(<files> <allowed quoted includes> <forbidden includes, or "">)
function(check_files files allowed_pattern forbidden_pattern)
    foreach(f IN LISTS files)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"" AND NOT line MATCHES "${allowed_pattern}")
                list(APPEND bad "${f}: ${line}")
            elseif(forbidden_pattern AND line MATCHES "${forbidden_pattern}")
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

# --- The tests ------------------------------------------------------------------
# A test folder's files include their own folder's (by bare name or by path),
# tests/support, the layer they test and the layers below it, and the tests
# of those layers, whose helpers they share. Below everything, tests/support
# includes only itself. The platform's tests see the platform as one layer,
# its parts testing one another through their headers, but a part's internals
# only from the part's own tests: tests/platform/<part>/, with data/ the
# loader's (its test reads the sample libraries), and the helpers at the top
# of tests/platform/ that give the others a narrow view of those records
# (GdiRecords.h, WindowRecords.h, ModuleRecords.h). The window's tests, on
# the headless device, see every layer but no internals; the tests of the
# program as a whole (the monkey, the browser's game runs, the end-to-end
# programs, the fuzz targets) the window's tests' helpers too, and a fuzz
# target the loader's internals, where the readers it fuzzes are declared.
# tests/desktop looks at the installed program from outside and includes
# nothing of the project. The engine's tests, tests/desktop and tests/support
# include no SDL.
set(beside "\"[A-Za-z0-9_]+\\.h\"")
set(all_internals "\"platform/[A-Za-z/]*/[A-Za-z]*Internal\\.h\"")

# internals_of(<out> <parts>...): a pattern of the internals of those parts.
function(internals_of out)
    list(JOIN ARGN "|" joined)
    set(${out} "\"platform/(${joined})/[A-Za-z]*Internal\\.h\"" PARENT_SCOPE)
endfunction()

# check_tests(<folder> <layers> <forbidden>): the files under tests/<folder>.
function(check_tests folder layers forbidden)
    sources_of(tests/${folder} files)
    check_files("${files}" "${beside}|\"tests/(support|${folder})/|\"(${layers})/" "${forbidden}")
    set(bad "${bad}" PARENT_SCOPE)
endfunction()

check_tests(support "tests/support" "<(SDL|afx)")
check_tests(engine "engine|userfiles" "<(SDL|afx)")

set(platform_layers "platform|userfiles")
file(GLOB platform_helpers "${ROOT}/tests/platform/*.h" "${ROOT}/tests/platform/*.cpp")
check_files("${platform_helpers}" "${beside}|\"tests/(support|platform)/|\"(${platform_layers})/" "")
# The part each folder of tests/platform tests; a folder of none sees no internals.
set(core_tests core)
set(gdi_tests gdi)
set(loader_tests loader)
set(data_tests loader)
set(user_tests user)
set(afx_tests afx)
set(backends_tests backends/headless backends/sdl)
file(GLOB platform_test_folders LIST_DIRECTORIES true "${ROOT}/tests/platform/*")
foreach(folder IN LISTS platform_test_folders)
    if(NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    get_filename_component(name "${folder}" NAME)
    set(others ${parts})
    if(${name}_tests)
        list(REMOVE_ITEM others ${${name}_tests})
    endif()
    internals_of(forbidden ${others})
    sources_of(tests/platform/${name} files)
    check_files("${files}" "${beside}|\"tests/(support|platform)/|\"(${platform_layers})/"
                "${forbidden}")
endforeach()

# The game's window, and the program as a whole.
set(window_layers "window|res|engine|userfiles|platform|tests/engine|tests/platform")
check_tests(window "${window_layers}" "${all_internals}")
foreach(folder stress web e2e)
    check_tests(${folder} "${window_layers}|tests/window" "${all_internals}")
endforeach()
set(not_loader ${parts})
list(REMOVE_ITEM not_loader loader)
internals_of(forbidden ${not_loader})
check_tests(fuzz "${window_layers}|tests/window" "${forbidden}")
check_tests(desktop "tests/desktop" "<(SDL|afx)")

# A folder of tests without a rule above.
set(ruled support engine platform window stress web e2e fuzz desktop)
file(GLOB test_folders LIST_DIRECTORIES true "${ROOT}/tests/*")
foreach(folder IN LISTS test_folders)
    get_filename_component(name "${folder}" NAME)
    sources_of(tests/${name} files)
    if(IS_DIRECTORY "${folder}" AND files AND NOT name IN_LIST ruled)
        list(APPEND bad "tests/${name}: no rule says what its files may include")
    endif()
endforeach()

if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "includes across a layer's boundary:\n${text}")
endif()
