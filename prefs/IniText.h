// The settings file as bytes: reading the texts of its [General] section and changing only the
// lines of the values written, in the INI dialect QSettings reads and writes.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One parsed settings file. Everything a save does not write stays byte for byte as it was: other
// sections, comments, key order, line ends, and values the program cannot show as they are
// stored (binary data, rectangles, bytes that are no UTF-8).
class TIniText
{
public:
    // Reads as much as can be read, as QSettings does.
    static TIniText Parse(QByteArray bytes);

    // False where QSettings would report a format error: a line that is neither a section, a
    // comment nor "key=value", or a section header without its "]". An empty file is a settings
    // file without values.
    bool IsSettingsFile() const { return wellFormed; }

    // A settings file of the [General] lines that could be read, each as it was written.
    TIniText Repaired() const;

    // Whether the section [General] holds a value under this name, text or not.
    bool Holds(const QString &Ident) const;
    // Whether the file has a [General] section, even an empty one.
    bool HasGeneralSection() const { return !generalSections.empty(); }
    // The value as text; nothing when it is missing or stored as something other than text.
    std::optional<QString> Text(const QString &Ident) const;

    // The file with these texts stored under their names in [General]: the line of a value
    // already there is replaced, a missing value is added at the end of the section, and a
    // missing section is put at the start of the file.
    QByteArray WithTexts(const std::vector<std::pair<QString, QString>> &texts) const;

    // How QSettings writes a text as the right-hand side of "key=".
    static QByteArray EncodedText(const QString &text);

private:
    struct Entry {
        QString key;
        qsizetype begin = 0; // the line's first byte, past leading blanks
        qsizetype end = 0;   // past the line's last byte, before its line end
        qsizetype valueBegin = 0;
    };
    struct Section {
        qsizetype end = 0; // where a line added to the section goes
    };

    const Entry *lastEntry(const QString &Ident) const;

    QByteArray bytes;
    QByteArray lineEnd = "\n";
    bool wellFormed = true;
    std::vector<Entry> generalEntries;
    std::vector<Section> generalSections;
};
