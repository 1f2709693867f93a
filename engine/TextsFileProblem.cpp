// The wording of a texts file that could not be read.
#include "TextsFileProblem.h"

// Turns the reason a texts file could not be read into a Russian phrase that names the file in
// guillemets.
std::string TextsFileProblemText(TTextsFileProblem problem, std::string_view fileName)
{
    const std::string name = "«" + std::string(fileName) + "»";
    switch (problem) {
    case TTextsFileProblem::Missing: return "файл текстов " + name + " не найден";
    case TTextsFileProblem::NoAccess: return "нет доступа к файлу текстов " + name;
    case TTextsFileProblem::Folder: return name + " - папка, а не файл текстов";
    case TTextsFileProblem::NotAFile:
        return name + " - не файл, а устройство или канал; укажите файл текстов";
    // Leaves the switch for the general wording below, as a value outside the enumeration would.
    case TTextsFileProblem::Unreadable: break;
    }
    return "не удалось прочитать файл текстов " + name;
}
