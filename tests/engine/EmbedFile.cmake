# Writes OUTPUT, a header holding each file of FILES (NAME=PATH pairs, ";"-separated) as a
# constant byte array, so that the tests carry their binary fixtures on every platform.
set(text "// Generated from the test fixtures; do not edit.\n#pragma once\n")
foreach(pair ${FILES})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 path)
    file(READ "${path}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND text "inline constexpr unsigned char ${name}[] = {${bytes}};\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
