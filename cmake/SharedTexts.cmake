# What both the window and the page show and store lives once, in shared/: Texts.json holds the
# texts, Settings.json the settings' keys, defaults and limits, Pages.json the pages, their
# order, their ways back, the buttons that open them and the files that build them. Each part of the program gets them
# in its own language, written at build time together with the build settings the texts include
# (the subscription page).
set(BRIMORA_SHARED_TEXTS "${PROJECT_SOURCE_DIR}/shared/Texts.json")
set(BRIMORA_SHARED_SETTINGS "${PROJECT_SOURCE_DIR}/shared/Settings.json")
set(BRIMORA_SHARED_PAGES "${PROJECT_SOURCE_DIR}/shared/Pages.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BRIMORA_SHARED_PAGES}")

# The files (`member` Window or Web) that build the pages, in the pages' order.
function(shared_page_files out member)
    file(READ "${BRIMORA_SHARED_PAGES}" pages)
    string(JSON count LENGTH "${pages}")
    math(EXPR last "${count} - 1")
    set(files "")
    foreach(index RANGE ${last})
        string(JSON file ERROR_VARIABLE missing GET "${pages}" ${index} ${member})
        if(NOT missing)
            list(APPEND files "${file}")
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Writes output (the engine's header with FORM engine, else a Qt .h, a .js, or the TEMPLATE file
# filled in) from the shared table; see WriteSharedTexts.cmake. A template is named relative to
# the calling folder.
function(write_shared_texts output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEMPLATE;FORM" "")
    set(script "${PROJECT_SOURCE_DIR}/cmake/WriteSharedTexts.cmake")
    set(options "")
    if(arg_TEMPLATE)
        get_filename_component(arg_TEMPLATE "${arg_TEMPLATE}" ABSOLUTE
            BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND options "-DTEMPLATE=${arg_TEMPLATE}")
    endif()
    if(arg_FORM)
        list(APPEND options "-DFORM=${arg_FORM}")
    endif()
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} "-DTEXTS=${BRIMORA_SHARED_TEXTS}"
            "-DSETTINGS=${BRIMORA_SHARED_SETTINGS}" "-DPAGES=${BRIMORA_SHARED_PAGES}"
            "-DOUTPUT=${output}"
            ${options} "-DSubscriptionPageUrl=${SubscriptionPageUrl}" -P "${script}"
        DEPENDS "${BRIMORA_SHARED_TEXTS}" "${BRIMORA_SHARED_SETTINGS}" "${BRIMORA_SHARED_PAGES}"
            "${script}" ${arg_TEMPLATE}
        VERBATIM)
endfunction()
