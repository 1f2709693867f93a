// The settings file as bytes: reading the texts of its sections and changing only the lines of
// the values written or removed, in the INI dialect QSettings reads and writes.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Texts to store under their names in one section; an empty optional removes the value.
using TIniChanges = std::vector<std::pair<QString, std::optional<QString>>>;

// One parsed settings file. Everything a save does not write stays byte for byte as it was: a
// byte order mark, other sections, comments, blank lines, lines that read as nothing, key order,
// line ends, and values the program cannot show as they are stored (binary data, rectangles,
// bytes that are no UTF-8).
class TIniText
{
public:
    // Reads as much as can be read, as QSettings does.
    static TIniText Parse(QByteArray bytes);

    // False where QSettings would report a format error on reading [General]: a byte order mark,
    // a line there that is neither a section, a comment nor "key=value", or a section header
    // without its "]". An empty file is a settings file without values.
    bool IsSettingsFile() const { return wellFormed; }

    // False for what is no settings file at all, such as binary data or some other kind of
    // text: null bytes, or more lines that read as nothing than lines that read as settings.
    // Such a file is never edited; it may only be replaced whole when the user says so.
    bool ReadsAsSettings() const { return readsAsSettings; }

    // Whether the file has at least one section header; a file of bare "key=value" lines (an
    // environment file, say) has none.
    bool HasAnySection() const { return anyHeader; }

    // Whether the section holds a value under this name, text or not. The section "General"
    // also holds the values before the first section header.
    bool Holds(const QString &Section, const QString &Ident) const;
    // Whether the file has this section, even an empty one.
    bool HasSection(const QString &Section) const;
    // The value as text; nothing when it is missing, stored as something other than text, or
    // holds a null character.
    std::optional<QString> Text(const QString &Section, const QString &Ident) const;

    // The file with these changes in the section: the line of a value already there is
    // replaced, the lines of a removed value go, a missing value is added at the end of the
    // section; a missing [General] is put at the start of the file (after a byte order mark),
    // any other missing section at its end. A section whose last values these changes remove,
    // leaving nothing but blank lines, goes with them; one that was empty before stays.
    QByteArray Edited(const QString &Section, const TIniChanges &changes) const;

    // How QSettings writes a text as the right-hand side of "key=".
    static QByteArray EncodedText(const QString &text);

private:
    struct Entry {
        QString section;
        QString key;
        qsizetype begin = 0; // the line's first byte, past leading blanks
        qsizetype end = 0;   // past the line's last byte, before its comment or line end
        qsizetype valueBegin = 0;
    };
    struct Section {
        QString name;
        qsizetype end = 0;          // where a line added to the section goes
        qsizetype headerBegin = -1; // its "[", none for the values before any header
    };
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };

    const Entry *lastEntry(const QString &Section, const QString &Ident) const;
    const Section *lastSection(const QString &Section) const;
    QByteArray line(const QString &Ident, const QString &text) const;
    qsizetype wholeLineBegin(qsizetype begin) const;
    qsizetype wholeLineEnd(qsizetype end) const;
    void dropSectionsLeftEmpty(const QString &Section, std::vector<Edit> &removals) const;

    QByteArray bytes;
    QByteArray lineEnd = "\n";
    qsizetype bodyBegin = 0; // past a byte order mark
    bool wellFormed = true;
    bool readsAsSettings = true;
    bool anyHeader = false;
    std::vector<Entry> entries;
    std::vector<Section> sections;
};
