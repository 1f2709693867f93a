# Pictures drawn from their SVG sources when the program is built, with rsvg-convert (librsvg2-bin).

# render_svg(<svg> <png> SIZE <pixels> | ZOOM <factor>)
# Adds the rule that draws <svg> into <png>, making its folder: SIZE draws a square that many
# pixels wide, ZOOM the picture's own size times the factor.
function(render_svg svg png)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SIZE;ZOOM" "")
    if(DEFINED arg_SIZE)
        set(scale --width=${arg_SIZE} --height=${arg_SIZE})
    elseif(DEFINED arg_ZOOM)
        set(scale --zoom=${arg_ZOOM})
    else()
        message(FATAL_ERROR "render_svg(${svg} ${png}): SIZE or ZOOM is needed")
    endif()
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} ${scale} --output=${png} ${svg}
        DEPENDS ${svg} VERBATIM)
endfunction()
