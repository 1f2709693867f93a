# Writes OUTPUT, a header holding each file of FILES (NAME=PATH pairs, ";"-separated) as a
# constant string of its bytes, so that the tests carry their fixtures on every platform.
set(text "// Generated from the test fixtures; do not edit.\n#pragma once\n#include <string_view>\n")
foreach(pair ${FILES})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 path)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
    string(APPEND text "inline constexpr std::string_view ${name}{\"${bytes}\", ${size}};\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
