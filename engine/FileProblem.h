// Why a file the user named could not be read at all, in the one wording every front end shows.
#pragma once

#include <string>
#include <string_view>

enum class TFileProblem {
    Missing,   // no such file
    NoAccess,  // the user may not read it
    Folder,    // a folder of that name
    NotAFile,  // a device, a pipe or a socket: nothing a file of texts or a table is kept in
    Unreadable // any other failure
};

// What the user meant the file to be; the wording names it.
enum class TFileKind {
    Texts, // a texts file: "файл текстов"
    Table  // a team table: "файл таблицы"
};

// In Russian, starting with a small letter and without a full stop, so it can follow the
// program's name on the command line; fileName as the user gave or chose it, e.g.
// "нет доступа к файлу текстов «команда.ini»".
std::string FileProblemText(TFileProblem problem, TFileKind kind, std::string_view fileName);
