# The icon and version information of the Windows program, made when it is built.
set(BRIMORA_FILE_VERSION 1.0.0.15)
set(BRIMORA_PRODUCT_VERSION 1.0.0.0)

# The program icon as a Windows .ico at the sizes Explorer, the task bar and the Start menu ask for.
function(add_program_icon ico)
    find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
    set(svg ${PROJECT_SOURCE_DIR}/ui/pictures/program-icon.svg)
    set(pngs)
    foreach(size 16 24 32 48 64 128 256)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}.png)
        render_svg(${svg} ${png} SIZE ${size})
        list(APPEND pngs ${png})
    endforeach()
    add_custom_command(OUTPUT ${ico}
        COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${ico}
        DEPENDS ${pngs} VERBATIM)
endfunction()

function(add_windows_resources target)
    set(BRIMORA_ICO ${CMAKE_CURRENT_BINARY_DIR}/brimora-income.ico)
    add_program_icon(${BRIMORA_ICO})
    string(REPLACE "." "," BRIMORA_FILE_VERSION_COMMAS ${BRIMORA_FILE_VERSION})
    string(REPLACE "." "," BRIMORA_PRODUCT_VERSION_COMMAS ${BRIMORA_PRODUCT_VERSION})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/dist/windows/brimora-income.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${BRIMORA_ICO})
    target_sources(${target} PRIVATE ${rc} ${BRIMORA_ICO})
endfunction()
