// The wording of a file that could not be read.
#include "FileProblem.h"

std::string FileProblemText(TFileProblem problem, TFileKind kind, std::string_view fileName)
{
    const std::string name = "«" + std::string(fileName) + "»";
    // The kind as the words after "файл": "файл текстов", "файлу таблицы".
    const std::string of = kind == TFileKind::Texts ? " текстов" : " таблицы";
    switch (problem) {
    case TFileProblem::Missing: return "файл" + of + " " + name + " не найден";
    case TFileProblem::NoAccess: return "нет доступа к файлу" + of + " " + name;
    case TFileProblem::Folder: return name + " - папка, а не файл" + of;
    case TFileProblem::NotAFile:
        return name + " - не файл, а устройство или канал; укажите файл" + of;
    case TFileProblem::Unreadable: break;
    }
    return "не удалось прочитать файл" + of + " " + name;
}
