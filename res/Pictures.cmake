# The program's own pictures, drawn by tools/pixelart from their pixel-art
# sources in res/art/: both toolbars, the bomb card at both sizes and the icon.
# The icon holds the handheld's two sizes of the picture, largest first; its
# art's other size is the desktop's (desktop/).
set(zelvane21_pictures icon32 icon16)
set(RES_PICTURE_FILES "")
foreach(picture toolbar16.bmp toolbar32.bmp bomb29.bmp bomb58.bmp zelvane21.ico)
    get_filename_component(stem ${picture} NAME_WE)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/art/${stem}.txt)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${picture})
    add_custom_command(
        OUTPUT ${output}
        COMMAND pixelart ${source} ${output} ${${stem}_pictures}
        DEPENDS pixelart ${source}
        COMMENT "Drawing ${picture}"
        VERBATIM)
    list(APPEND RES_PICTURE_FILES ${output})
endforeach()

add_custom_target(res_pictures DEPENDS ${RES_PICTURE_FILES})
set(ZELVANE_RES_PICTURES ${RES_PICTURE_FILES} CACHE INTERNAL "The program's drawn pictures")
