// The program's arguments as UTF-8, its standard streams and output as raw bytes, and the files
// it reads, on every platform.
#pragma once

#include "CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments after the program name, as UTF-8. Windows hands main() its
// arguments in the ANSI code page, so there they are read as UTF-16 instead;
// text that is no valid UTF-16 gives bytes that are no valid UTF-8 either.
std::vector<std::string> Utf8Arguments(int argc, char *argv[]);

// Which of the standard streams the program was started with, checked before anything opens a
// file: a descriptor left closed would be taken by the next file opened (Qt opens one as it
// starts), and the report written into it. Each closed one is then held by the null device, and
// a broken pipe becomes an error of the write instead of a signal that ends the program.
struct StandardStreams {
    bool outputOpen = true;
};
StandardStreams GuardStandardStreams();

// Writes the bytes unchanged (no CR added before LF on Windows) and flushes;
// false when the bytes did not all reach the stream's file.
bool WriteBytes(std::FILE *stream, std::string_view bytes);

// Why the last write failed, in Russian, from errno.
std::string WriteFailureReason(int error);

// The start of the file at a UTF-8 path, as RunCommandLine reads one.
FileReading ReadFileStart(const std::string &path, std::size_t limit);
