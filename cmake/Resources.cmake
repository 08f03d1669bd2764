# Resource scripts compiled by llvm-rc, resource-only libraries linked by
# lld-link, and compiled resources linked into a program as its own module.
# The tools are found by their plain names on the PATH, else in the bin folder
# of the newest LLVM installed (Debian's /usr/lib/llvm-<version>/bin), so the
# build follows whichever LLVM the machine has.
file(GLOB llvm_bin_dirs LIST_DIRECTORIES true /usr/lib/llvm-*/bin)
list(SORT llvm_bin_dirs COMPARE NATURAL ORDER DESCENDING)
find_program(LLVM_RC NAMES llvm-rc PATHS ${llvm_bin_dirs} REQUIRED)
find_program(LLD_LINK NAMES lld-link PATHS ${llvm_bin_dirs} REQUIRED)
find_program(LLVM_READOBJ NAMES llvm-readobj PATHS ${llvm_bin_dirs} REQUIRED)

# zelvane_compile_rc(<out.res> <script.rc> [INCLUDES dirs...] [DEPENDS files...])
# Files the script names are found beside it or in the INCLUDES folders. The
# script is read as UTF-8, so that translated texts keep every letter.
# llvm-rc reads any argument starting with '/' as an option ("/check/..."
# would be /C), so the script's path comes after "--".
function(zelvane_compile_rc out rc)
    cmake_parse_arguments(ARG "" "" "INCLUDES;DEPENDS" ${ARGN})
    set(includes "")
    foreach(dir IN LISTS ARG_INCLUDES)
        list(APPEND includes /I ${dir})
    endforeach()
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${LLVM_RC} /L 0x409 /C 65001 ${includes} /FO ${out} -- ${rc}
        DEPENDS ${rc} ${ARG_DEPENDS}
        COMMENT "Compiling resources ${rc}"
        VERBATIM)
endfunction()

# zelvane_compile_translated_rc(<out.res> <script.rc> <translations.rc>
#                               [INCLUDES dirs...] [DEPENDS files...])
# As zelvane_compile_rc, for a script that includes <translations.rc>: each
# language of ZELVANE_PROGRAM_CATALOGS's resources, which po/resources.py
# generates from the catalogs beside <out.res>.
function(zelvane_compile_translated_rc out rc translations)
    cmake_parse_arguments(ARG "" "" "INCLUDES;DEPENDS" ${ARGN})
    get_filename_component(folder ${out} DIRECTORY)
    set(generated ${folder}/${translations})
    add_custom_command(
        OUTPUT ${generated}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/po/resources.py generate ${rc}
                ${generated} ${ZELVANE_PROGRAM_CATALOGS}
        DEPENDS ${PROJECT_SOURCE_DIR}/po/resources.py ${PROJECT_SOURCE_DIR}/po/catalog.py ${rc}
                ${ZELVANE_PROGRAM_CATALOGS}
        COMMENT "Generating the translations of ${rc}"
        VERBATIM)
    zelvane_compile_rc(${out} ${rc} INCLUDES ${ARG_INCLUDES} ${folder}
                       DEPENDS ${ARG_DEPENDS} ${generated})
endfunction()

# zelvane_link_resource_dll(<out.dll> <file.res>): a resource-only library
# like the handheld's own modules: a 32-bit ARM image with no entry point.
function(zelvane_link_resource_dll out res)
    # lld-link always writes an import library; it goes beside the build's files, not the DLL.
    get_filename_component(name ${out} NAME_WLE)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${LLD_LINK} /nologo /dll /noentry /machine:arm /Brepro /out:${out}
                /implib:${CMAKE_CURRENT_BINARY_DIR}/${name}.lib ${res}
        DEPENDS ${res}
        COMMENT "Linking resource library ${out}"
        VERBATIM)
endfunction()

# zelvane_embed_res(<target> <file.res>): links the compiled resources into
# the target, where the platform finds them as the program's own module.
include(EmbedFile)
function(zelvane_embed_res target res)
    zelvane_embed_file(${target} g_platProgramRes ${res})
endfunction()
