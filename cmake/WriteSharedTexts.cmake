# Writes the shared table (shared/Texts.json, what the user sees, and shared/Settings.json, what
# is stored: keys, defaults and limits), with the build settings the texts include, in the form
# one part of the program reads:
#   FORM engine           a standard C++ header of the settings as std::string_view and int
#                         constants, for the engine and everything above it;
#   OUTPUT ending in .h   a Qt header of the texts as QString and QStringList constants, which
#                         includes the engine's header for the settings;
#   OUTPUT ending in .js  an ES module of both tables' string and number constants and frozen
#                         arrays of strings, and fillIn, which puts values in for %1, %2, …;
#   otherwise             TEMPLATE with each @name@ of either table replaced by that text written
#                         for HTML, a list of texts as the <option>s of a selector (and each
#                         @name.length@ as the number of its texts), a number as its digits.
# A text may hold %1, %2, … for values its front end puts in (QString::arg in the window).
# Run as cmake -DTEXTS=... -DSETTINGS=... -DOUTPUT=... [-DFORM=engine] [-DTEMPLATE=...]
#   -DSubscriptionPageUrl=... -P WriteSharedTexts.cmake
cmake_minimum_required(VERSION 3.25)
set(build_settings SubscriptionPageUrl)

# A text as a C++ or JavaScript string literal: both read the same escapes.
function(string_literal out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(html_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The build settings join the texts as texts of their own.
file(READ "${TEXTS}" texts)
foreach(setting ${build_settings})
    string_literal(value "${${setting}}")
    string(JSON texts SET "${texts}" ${setting} "${value}")
endforeach()
file(READ "${SETTINGS}" settings)

get_filename_component(kind "${OUTPUT}" LAST_EXT)
if(FORM STREQUAL "engine")
    set(kind engine)
elseif(NOT kind MATCHES "^\\.(h|js)$")
    set(kind html)
endif()

# Appends each member of the table in the output's form to the variable out (for a template,
# fills the template in). Texts are read by their JSON path and never kept in a CMake list, so a
# ';' in a text stays a character.
function(write_members out table source)
    set(declarations "${${out}}")
    string(JSON member_count LENGTH "${table}")
    math(EXPR last_member "${member_count} - 1")
    foreach(index RANGE ${last_member})
        string(JSON name MEMBER "${table}" ${index})
        string(JSON type TYPE "${table}" ${name})
        if(type STREQUAL "STRING")
            string(JSON text GET "${table}" ${name})
            string_literal(literal "${text}")
            html_text(html "${text}")
            set(cpp "inline const QString ${name} = QStringLiteral(${literal});")
            set(engine "inline constexpr std::string_view ${name} = ${literal};")
            set(js "export const ${name} = ${literal};")
        elseif(type STREQUAL "ARRAY")
            set(cpp_items "")
            set(js_items "")
            set(html "")
            string(JSON item_count LENGTH "${table}" ${name})
            math(EXPR last_item "${item_count} - 1")
            foreach(item RANGE ${last_item})
                string(JSON text GET "${table}" ${name} ${item})
                string_literal(literal "${text}")
                html_text(html_item "${text}")
                string(APPEND cpp_items "\n    QStringLiteral(${literal}),")
                string(APPEND js_items "\n  ${literal},")
                string(APPEND html "<option>${html_item}</option>")
            endforeach()
            set(cpp "inline const QStringList ${name} = {${cpp_items}\n};")
            set(engine "")
            set(js "export const ${name} = Object.freeze([${js_items}\n]);")
        elseif(type STREQUAL "NUMBER")
            string(JSON html GET "${table}" ${name})
            if(NOT html MATCHES "^[0-9]+$")
                message(FATAL_ERROR "${source}: ${name} is no whole number")
            endif()
            set(cpp "inline constexpr int ${name} = ${html};")
            set(engine "${cpp}")
            set(js "export const ${name} = ${html};")
        else()
            message(FATAL_ERROR "${source}: ${name} is neither a text, a list of texts nor a number")
        endif()
        if(kind STREQUAL "html")
            string(REPLACE "@${name}@" "${html}" declarations "${declarations}")
            if(type STREQUAL "ARRAY")
                string(REPLACE "@${name}.length@" "${item_count}" declarations "${declarations}")
            endif()
        elseif(kind STREQUAL ".h")
            string(APPEND declarations "${cpp}\n")
        elseif(kind STREQUAL "engine")
            string(APPEND declarations "${engine}\n")
        else()
            string(APPEND declarations "${js}\n")
        endif()
    endforeach()
    set(${out} "${declarations}" PARENT_SCOPE)
endfunction()

set(origin "Written by the build from shared/Texts.json, shared/Settings.json and the build settings; edit those.")
if(kind STREQUAL "html")
    file(READ "${TEMPLATE}" content)
    # A misspelt name would otherwise reach the page as it is.
    string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*(\\.length)?@" placeholders "${content}")
    foreach(placeholder ${placeholders})
        string(REGEX REPLACE "^@([^.]*)(\\.length)?@$" "\\1" name "${placeholder}")
        string(JSON type ERROR_VARIABLE unknown_text TYPE "${texts}" ${name})
        string(JSON type ERROR_VARIABLE unknown_setting TYPE "${settings}" ${name})
        if(unknown_text AND unknown_setting)
            message(FATAL_ERROR "${TEMPLATE}: ${placeholder} names nothing in the shared table")
        endif()
    endforeach()
    write_members(content "${texts}" "${TEXTS}")
    write_members(content "${settings}" "${SETTINGS}")
elseif(kind STREQUAL "engine")
    set(declarations "")
    write_members(declarations "${settings}" "${SETTINGS}")
    set(content "// ${origin}\n#pragma once\n\n#include <string_view>\n\n${declarations}")
elseif(kind STREQUAL ".h")
    set(declarations "")
    write_members(declarations "${texts}" "${TEXTS}")
    set(content "// ${origin}\n#pragma once\n\n#include \"SharedSettings.h\"\n\n#include <QString>\n#include <QStringList>\n\n${declarations}")
else()
    set(declarations "")
    write_members(declarations "${texts}" "${TEXTS}")
    write_members(declarations "${settings}" "${SETTINGS}")
    set(fill_in [=[
// The text with values put in for %1, %2, … as the window's QString::arg puts them.
export const fillIn = (text, ...values) =>
  text.replace(/%(\d)/g, (placeholder, number) => String(values[number - 1] ?? placeholder));
]=])
    set(content "// ${origin}\n${declarations}${fill_in}")
endif()
# Written only when changed, so an unchanged text rebuilds nothing that includes it.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" written)
    if(written STREQUAL content)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
