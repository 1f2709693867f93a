// The program's arguments as UTF-8 and its output as raw bytes, on every platform.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments after the program name, as UTF-8. Windows hands main() its
// arguments in the ANSI code page, so there they are read as UTF-16 instead;
// text that is no valid UTF-16 gives bytes that are no valid UTF-8 either.
std::vector<std::string> Utf8Arguments(int argc, char *argv[]);

// Writes the bytes unchanged (no CR added before LF on Windows) and flushes;
// false when the bytes did not all reach the stream's file.
bool WriteBytes(std::FILE *stream, std::string_view bytes);
