// Reads and edits the settings file's bytes the way QSettings understands them, so a file
// written here reads the same through QSettings and the other way round.
#include "IniText.h"

#include <QByteArrayView>
#include <QStringList>

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One logical line of the file: a value in quotes or after a backslash may run over line ends,
// and a ";" outside quotes starts a comment that ends the line.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype equals = -1; // the first "=" outside quotes
};

// The next line from pos on, skipping blank lines and whole-line comments; false at the end.
bool nextLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    const qsizetype size = data.size();
    qsizetype begin = pos;
    while (begin < size && isBlank(data[begin]))
        ++begin;
    bool inQuotes = false;
    qsizetype equals = -1;
    qsizetype i = begin;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == begin + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isBlank(data[i]))
                    ++i;
                begin = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line = {begin, i, equals};
    return i > begin;
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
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

void chopTrailingBlanks(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// The right-hand side of "key=" as the texts it holds: one, or several when it is a list
// (commas outside quotes).
QStringList decodedTexts(QByteArrayView raw)
{
    QStringList texts;
    QString text;
    bool inQuotes = false;
    bool quoted = false;
    bool isList = false;
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        chopLimit = text.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= raw.size())
                break;
            const char escaped = raw[i++];
            static const QByteArrayView from = "abfnrtv\"?'\\";
            static const QByteArrayView to = "\a\b\f\n\r\t\v\"?'\\";
            if (const qsizetype at = from.indexOf(escaped); at >= 0) {
                text += QLatin1Char(to[at]);
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const int base = escaped == 'x' ? 16 : 8;
                char16_t code = escaped == 'x' ? 0 : char16_t(escaped - '0');
                int digit = 0;
                bool any = escaped != 'x';
                while (i < raw.size() && (digit = hexValue(char16_t(uchar(raw[i])))) >= 0 &&
                       digit < base) {
                    code = char16_t(code * base + digit);
                    any = true;
                    ++i;
                }
                if (any)
                    text += QChar(code);
            } else if ((escaped == '\n' || escaped == '\r') && i < raw.size() &&
                       (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escaped) {
                ++i;
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(text, chopLimit);
            isList = true;
            texts << text;
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            text += QString::fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopTrailingBlanks(text, chopLimit);
    if (isList || texts.isEmpty())
        texts << text;
    return texts;
}

qsizetype argumentCount(const QString &text, qsizetype open)
{
    return text.sliced(open).count(u' ') + 1;
}

// QSettings keeps binary data, rectangles, sizes, points, dates and serialised values after an
// "@"; such a value is no text. "@@" stands for a text starting with "@".
std::optional<QString> asText(const QString &text)
{
    if (text.startsWith(u'@') && text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@String(")))
            return text.sliced(8).chopped(1);
        if (text.startsWith(QLatin1String("@ByteArray(")) ||
            text.startsWith(QLatin1String("@Variant(")) ||
            text.startsWith(QLatin1String("@DateTime(")) || text == QLatin1String("@Invalid()"))
            return std::nullopt;
        if (text.startsWith(QLatin1String("@Rect(")) && argumentCount(text, 6) == 4)
            return std::nullopt;
        if ((text.startsWith(QLatin1String("@Size(")) && argumentCount(text, 6) == 2) ||
            (text.startsWith(QLatin1String("@Point(")) && argumentCount(text, 7) == 2))
            return std::nullopt;
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

} // namespace

TIniText TIniText::Parse(QByteArray bytes)
{
    TIniText ini;
    ini.bytes = std::move(bytes);
    const QByteArrayView data(ini.bytes);
    if (data.contains("\r\n"))
        ini.lineEnd = "\r\n";
    qsizetype pos = 0;
    // Values before the first section header belong to [General].
    bool inGeneral = true;
    bool implicitGeneral = true;
    Line line;
    while (nextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.begin, line.end - line.begin);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0) {
                ini.wellFormed = false;
                close = text.size();
            }
            inGeneral =
                text.sliced(1, close - 1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
            implicitGeneral = false;
            if (inGeneral)
                ini.generalSections.push_back({line.end});
            continue;
        }
        if (line.equals < 0) {
            ini.wellFormed = false;
            continue;
        }
        if (!inGeneral)
            continue;
        if (implicitGeneral && ini.generalSections.empty())
            ini.generalSections.push_back({line.end});
        ini.generalSections.back().end = line.end;
        const QString key = decodedKey(data.sliced(line.begin, line.equals - line.begin).trimmed());
        if (!key.contains(u'/'))
            ini.generalEntries.push_back({key, line.begin, line.end, line.equals + 1});
    }
    return ini;
}

TIniText TIniText::Repaired() const
{
    QByteArray lines = "[General]" + lineEnd;
    for (const Entry &entry : generalEntries)
        lines += bytes.sliced(entry.begin, entry.end - entry.begin) + lineEnd;
    return Parse(lines);
}

const TIniText::Entry *TIniText::lastEntry(const QString &Ident) const
{
    const auto found = std::find_if(generalEntries.rbegin(), generalEntries.rend(),
                                    [&Ident](const Entry &entry) { return entry.key == Ident; });
    return found == generalEntries.rend() ? nullptr : &*found;
}

bool TIniText::Holds(const QString &Ident) const
{
    return lastEntry(Ident) != nullptr;
}

std::optional<QString> TIniText::Text(const QString &Ident) const
{
    const Entry *const entry = lastEntry(Ident);
    if (!entry)
        return std::nullopt;
    const QStringList texts = decodedTexts(
        QByteArrayView(bytes).sliced(entry->valueBegin, entry->end - entry->valueBegin));
    if (texts.size() > 1)
        return texts.join(u','); // commas a person wrote without quotes
    return asText(texts.front());
}

QByteArray TIniText::EncodedText(const QString &text)
{
    // QSettings marks a text holding a null character, and one starting with "@" like its own
    // markers, so neither is taken for something else.
    const QString stored = text.contains(QChar(0)) ? QStringLiteral("@String(%1)").arg(text)
                           : text.startsWith(u'@') ? u'@' + text
                                                   : text;
    QByteArray encoded;
    QString plainRun; // written as UTF-8 in one piece, so surrogate pairs stay whole
    const auto flushPlainRun = [&] {
        encoded += plainRun.toUtf8();
        plainRun.clear();
    };
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar c : stored) {
        const char16_t code = c.unicode();
        needsQuotes = needsQuotes || code == u';' || code == u',' || code == u'=';
        static const QByteArrayView plain = "\a\b\f\n\r\t\v\"\\";
        static const QByteArrayView escaped = "abfnrtv\"\\";
        const qsizetype special = code < 0x80 ? plain.indexOf(char(code)) : -1;
        if (code >= 0x20 && special < 0 && !(escapeNextIfHexDigit && hexValue(code) >= 0)) {
            plainRun += c;
            escapeNextIfHexDigit = false;
            continue;
        }
        flushPlainRun();
        if (special >= 0) {
            encoded += '\\';
            encoded += escaped[special];
            escapeNextIfHexDigit = false;
        } else if (code == 0) {
            encoded += "\\0";
            escapeNextIfHexDigit = true;
        } else {
            encoded += "\\x" + QByteArray::number(code, 16);
            escapeNextIfHexDigit = true;
        }
    }
    flushPlainRun();
    if (needsQuotes || encoded.startsWith(' ') || encoded.endsWith(' '))
        return '"' + encoded + '"';
    return encoded;
}

QByteArray TIniText::WithTexts(const std::vector<std::pair<QString, QString>> &texts) const
{
    // Edits from the end of the file backwards keep the earlier positions valid.
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };
    std::vector<Edit> edits;
    std::vector<std::pair<QString, QString>> added;
    for (const auto &[ident, text] : texts) {
        const QByteArray line = ident.toUtf8() + '=' + EncodedText(text);
        if (const Entry *const entry = lastEntry(ident))
            edits.push_back({entry->begin, entry->end, line});
        else
            added.push_back({ident, text});
    }
    std::sort(added.begin(), added.end());
    QByteArray addedLines;
    for (const auto &[ident, text] : added)
        addedLines += ident.toUtf8() + '=' + EncodedText(text) + lineEnd;
    if (!added.empty() && HasGeneralSection()) {
        addedLines.chop(lineEnd.size());
        edits.push_back(
            {generalSections.back().end, generalSections.back().end, lineEnd + addedLines});
    } else if (!added.empty()) {
        QByteArray section = "[General]" + lineEnd + addedLines;
        if (!bytes.isEmpty())
            section += lineEnd;
        edits.push_back({0, 0, section});
    }
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
    QByteArray result = bytes;
    for (const Edit &edit : edits)
        result.replace(edit.begin, edit.end - edit.begin, edit.text);
    return result;
}
