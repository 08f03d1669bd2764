# zelvane_embed_file(<target> <symbol> <file>): links the bytes of <file>
# into <target> as the read-only array <symbol>, which ends at <symbol>End,
# where one zero byte follows. The assembler is written for the object format
# the build makes: ELF on a desktop; WebAssembly in a browser build, where
# each piece of data sits in a section of its own and states its size.
function(zelvane_embed_file target symbol file)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol}.S)
    if(EMSCRIPTEN)
        string(CONCAT text
            "    .section .rodata.${symbol},\"\",@\n"
            "    .globl ${symbol}\n"
            "    .globl ${symbol}End\n"
            "    .p2align 4\n"
            "${symbol}:\n"
            "    .incbin \"${file}\"\n"
            "${symbol}End:\n"
            "    .byte 0\n"
            "    .size ${symbol}, ${symbol}End - ${symbol}\n"
            "    .size ${symbol}End, 1\n")
    else()
        string(CONCAT text
            "    .section .rodata\n"
            "    .global ${symbol}\n"
            "    .global ${symbol}End\n"
            "    .balign 16\n"
            "${symbol}:\n"
            "    .incbin \"${file}\"\n"
            "${symbol}End:\n"
            "    .byte 0\n"
            "    .section .note.GNU-stack,\"\",@progbits\n")
    endif()
    file(CONFIGURE OUTPUT ${asm} CONTENT "/* ${file}, built into the program. */\n${text}")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${file})
    target_sources(${target} PRIVATE ${asm})
endfunction()
