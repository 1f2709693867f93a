// Why a texts file could not be read at all, in the one wording every front end shows.
#pragma once

#include <string>
#include <string_view>

enum class TTextsFileProblem {
    Missing,   // no such file
    NoAccess,  // the user may not read it
    Folder,    // a folder of that name
    NotAFile,  // a device, a pipe or a socket: nothing a texts file is kept in
    Unreadable // any other failure
};

// In Russian, starting with a small letter and without a full stop, so it can follow the
// program's name on the command line; fileName as the user gave or chose it, e.g.
// "нет доступа к файлу текстов «команда.ini»".
std::string TextsFileProblemText(TTextsFileProblem problem, std::string_view fileName);
