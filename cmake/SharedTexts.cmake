# The texts both the window and the page show live once, in ui/SharedTexts.json. Each front end
# gets them in its own language, written at build time together with the build settings it
# shows (the subscription page).
set(BRIMORA_SHARED_TEXTS "${PROJECT_SOURCE_DIR}/ui/SharedTexts.json")

# Writes output (a .h, a .js, or the TEMPLATE file filled in) from the shared texts; see
# WriteSharedTexts.cmake. A template is named relative to the calling folder.
function(write_shared_texts output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEMPLATE" "")
    set(script "${PROJECT_SOURCE_DIR}/cmake/WriteSharedTexts.cmake")
    set(template_option "")
    if(arg_TEMPLATE)
        get_filename_component(arg_TEMPLATE "${arg_TEMPLATE}" ABSOLUTE
            BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        set(template_option "-DTEMPLATE=${arg_TEMPLATE}")
    endif()
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} "-DTEXTS=${BRIMORA_SHARED_TEXTS}" "-DOUTPUT=${output}"
            ${template_option} "-DSubscriptionPageUrl=${SubscriptionPageUrl}" -P "${script}"
        DEPENDS "${BRIMORA_SHARED_TEXTS}" "${script}" ${arg_TEMPLATE} VERBATIM)
endfunction()
