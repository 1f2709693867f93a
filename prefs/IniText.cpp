// Reads and edits the settings file's bytes the way QSettings understands them, so a file
// written here reads the same through QSettings and the other way round.
#include "IniText.h"

#include "IniDialect.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

std::string_view viewOf(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

// A key as QSettings decodes it: "\" is a group separator, %XX and %UXXXX are characters.
QString decodedKey(QByteArrayView raw)
{
    const QString text = QString::fromUtf8(raw);
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            key += u'/';
            continue;
        }
        const int digits = i + 1 < text.size() && text[i + 1] == u'U' ? 4 : 2;
        const qsizetype first = i + 1 + (digits == 4 ? 1 : 0);
        bool ok = false;
        const ushort code = text[i] == u'%' && first + digits <= text.size()
                                ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                : 0;
        if (!ok) {
            key += text[i];
            continue;
        }
        key += QChar(code);
        i = first + digits - 1;
    }
    return key;
}

// The line end a person's file uses, taken from its first line: CR LF, LF or a lone CR.
QByteArray firstLineEnd(QByteArrayView data)
{
    const qsizetype at = data.indexOf('\n') < 0 ? data.indexOf('\r')
                         : data.indexOf('\r') < 0
                             ? data.indexOf('\n')
                             : std::min(data.indexOf('\n'), data.indexOf('\r'));
    if (at < 0 || data[at] == '\n')
        return "\n";
    return at + 1 < data.size() && data[at + 1] == '\n' ? "\r\n" : "\r";
}

QString sectionName(QByteArrayView raw)
{
    const QByteArrayView name = raw.trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QStringLiteral("General");
    return decodedKey(name);
}

} // namespace

TIniText TIniText::Parse(QByteArray bytes)
{
    TIniText ini;
    ini.bytes = std::move(bytes);
    const QByteArrayView data(ini.bytes);
    // QSettings reads past a UTF-8 byte order mark, though it calls the file malformed; the mark
    // stays where it is, and a section added at the start goes after it.
    if (data.startsWith("\xef\xbb\xbf")) {
        ini.bodyBegin = 3;
        ini.wellFormed = false;
    }
    ini.lineEnd = firstLineEnd(data);
    qsizetype readable = 0;
    qsizetype unreadable = 0;
    // Values before the first section header belong to [General].
    QString section = QStringLiteral("General");
    bool implicitGeneral = true;
    bool anyHeader = false;
    std::size_t next = std::size_t(ini.bodyBegin);
    TIniLine found;
    while (NextIniLine(viewOf(data), next, found, QSettingsDialect)) {
        const qsizetype begin = qsizetype(found.Begin);
        const qsizetype end = qsizetype(found.End);
        const qsizetype equals =
            found.Equals == std::string_view::npos ? -1 : qsizetype(found.Equals);
        const QByteArrayView text = data.sliced(begin, end - begin);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0) {
                ini.wellFormed = false;
                close = text.size();
            }
            section = sectionName(text.sliced(1, close - 1));
            implicitGeneral = false;
            anyHeader = true;
            ini.sections.push_back({section, end, begin});
            ++readable;
            continue;
        }
        if (equals < 0) {
            // QSettings reads other sections only when asked for their values.
            if (section == QLatin1String("General"))
                ini.wellFormed = false;
            ++unreadable;
            continue;
        }
        ++readable;
        if (implicitGeneral) {
            ini.sections.push_back({section, end});
            implicitGeneral = false;
        }
        ini.sections.back().end = end;
        const QString key = decodedKey(data.sliced(begin, equals - begin).trimmed());
        if (!key.contains(u'/'))
            ini.entries.push_back({section, key, begin, end, equals + 1});
    }
    ini.anyHeader = anyHeader;
    ini.readsAsSettings = !data.contains('\0') && unreadable <= readable;
    return ini;
}

const TIniText::Entry *TIniText::lastEntry(const QString &Section, const QString &Ident) const
{
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry &entry) {
        return entry.key == Ident && entry.section == Section;
    });
    return found == entries.rend() ? nullptr : &*found;
}

const TIniText::Section *TIniText::lastSection(const QString &Section) const
{
    const auto found = std::find_if(sections.rbegin(), sections.rend(),
                                    [&](const struct Section &s) { return s.name == Section; });
    return found == sections.rend() ? nullptr : &*found;
}

bool TIniText::Holds(const QString &Section, const QString &Ident) const
{
    return lastEntry(Section, Ident) != nullptr;
}

bool TIniText::HasSection(const QString &Section) const
{
    return lastSection(Section) != nullptr;
}

std::optional<QString> TIniText::Text(const QString &Section, const QString &Ident) const
{
    const Entry *const entry = lastEntry(Section, Ident);
    if (!entry)
        return std::nullopt;
    const std::optional<std::u16string> value = ReadIniValue(
        viewOf(QByteArrayView(bytes).sliced(entry->valueBegin, entry->end - entry->valueBegin)),
        QSettingsDialect);
    const std::optional<QString> text =
        value ? std::optional(QString::fromStdU16String(*value)) : std::nullopt;
    // Unlike QSettings: a text holding a null character ("\0") is no text, as in a texts file. No
    // message can carry one (a chat, the clipboard and every editor end the text there), and
    // the window would show less of the text than the report holds.
    if (text && text->contains(QChar(0)))
        return std::nullopt;
    return text;
}

QByteArray TIniText::EncodedText(const QString &text)
{
    return QByteArray::fromStdString(EncodeIniText(text.toStdString()));
}

QByteArray TIniText::line(const QString &Ident, const QString &text) const
{
    return Ident.toUtf8() + '=' + EncodedText(text);
}

// Removing a value takes its whole line: the blanks before it, a comment after it, its line end.
qsizetype TIniText::wholeLineBegin(qsizetype begin) const
{
    while (begin > bodyBegin && (bytes[begin - 1] == ' ' || bytes[begin - 1] == '\t'))
        --begin;
    return begin;
}

qsizetype TIniText::wholeLineEnd(qsizetype end) const
{
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\n')
        ++end;
    return end;
}

QByteArray TIniText::Edited(const QString &Section, const TIniChanges &changes) const
{
    std::vector<Edit> edits;
    std::vector<Edit> removals;
    std::vector<std::pair<QString, QString>> added;
    for (const auto &[ident, text] : changes) {
        if (!text) {
            // Every line of the value goes, so an earlier duplicate does not come back.
            for (const Entry &entry : entries) {
                if (entry.section == Section && entry.key == ident)
                    removals.push_back(
                        {wholeLineBegin(entry.begin), wholeLineEnd(entry.end), QByteArray()});
            }
        } else if (const Entry *const entry = lastEntry(Section, ident)) {
            edits.push_back({entry->begin, entry->end, line(ident, *text)});
        } else {
            added.push_back({ident, *text});
        }
    }
    if (added.empty())
        dropSectionsLeftEmpty(Section, removals);
    edits.insert(edits.end(), removals.begin(), removals.end());
    std::sort(added.begin(), added.end());
    QByteArray addedLines;
    for (const auto &[ident, text] : added)
        addedLines += line(ident, text) + lineEnd;
    if (added.empty()) {
        // nothing to add
    } else if (const struct Section *const section = lastSection(Section)) {
        addedLines.chop(lineEnd.size());
        edits.push_back({section->end, section->end, lineEnd + addedLines});
    } else if (Section == QLatin1String("General")) {
        QByteArray header = "[General]" + lineEnd + addedLines;
        if (bytes.size() > bodyBegin)
            header += lineEnd;
        edits.push_back({bodyBegin, bodyBegin, header});
    } else {
        QByteArray header;
        if (bytes.size() > bodyBegin) {
            if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
                header += lineEnd;
            header += lineEnd;
        }
        header += '[' + Section.toUtf8() + ']' + lineEnd + addedLines;
        edits.push_back({bytes.size(), bytes.size(), header});
    }
    // Edits from the end of the file backwards keep the earlier positions valid.
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
    QByteArray result = bytes;
    for (const Edit &edit : edits)
        result.replace(edit.begin, edit.end - edit.begin, edit.text);
    return result;
}

// A header the program's removals leave alone with blank lines goes too, from its "[" to the next
// header, and at the end of the file with the blank line the program put before it, so removing
// every text gives back the file as it was before the first one was stored. A comment or any
// other line keeps the section.
void TIniText::dropSectionsLeftEmpty(const QString &Section, std::vector<Edit> &removals) const
{
    std::sort(removals.begin(), removals.end(),
              [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        if (section->name != Section || section->headerBegin < 0)
            continue;
        const auto next = std::find_if(std::next(section), sections.end(),
                                       [](const struct Section &s) { return s.headerBegin >= 0; });
        const qsizetype end = next == sections.end() ? bytes.size() : next->headerBegin;
        const qsizetype bodyStart = wholeLineEnd(section->headerBegin);
        const auto inside = [&](const Edit &removal) {
            return removal.begin >= bodyStart && removal.end <= end;
        };
        if (std::none_of(removals.begin(), removals.end(), inside))
            continue;
        QByteArray left = bytes.sliced(bodyStart, end - bodyStart);
        for (const Edit &removal : removals) {
            if (inside(removal))
                left.remove(removal.begin - bodyStart, removal.end - removal.begin);
        }
        if (!left.trimmed().isEmpty())
            continue;
        std::erase_if(removals, inside);
        qsizetype begin = section->headerBegin;
        const QByteArray blankLine = lineEnd + lineEnd;
        if (end == bytes.size() && begin - bodyBegin >= blankLine.size() &&
            QByteArrayView(bytes).sliced(begin - blankLine.size(), blankLine.size()) == blankLine)
            begin -= lineEnd.size();
        removals.push_back({begin, end, QByteArray()});
    }
}
