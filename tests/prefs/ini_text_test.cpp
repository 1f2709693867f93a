// The settings file's dialect held against QSettings itself: what the store writes, QSettings
// reads back and would have written the same; what QSettings reads, the store reads alike.
#include "IniText.h"
#include "TestSupport.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file QSettings reads, with the given bytes.
class IniFile
{
public:
    // The file is closed when the constructor returns, so the bytes are on disk before Settings()
    // or Bytes() opens it. Empty input passes the size check, since writing nothing returns 0.
    explicit IniFile(const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    // The caller gets a new QSettings on each call, and the IniFile must outlive it because the
    // folder is deleted with this object.
    QSettings Settings() const { return QSettings(path, QSettings::IniFormat); }
    QByteArray Bytes() const
    {
        // The marker text keeps a file that cannot be opened distinct from an empty one in a
        // failed comparison.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

private:
    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from this folder.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
};

// Gives nullopt both for a missing key and for a typed value such as @ByteArray(7). QSettings
// splits a value at unquoted commas into a list, so that is joined again: "a, b ,c" comes back as
// "a,b,c".
std::optional<QString> qsettingsText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QStringList: return value.toStringList().join(u',');
    default: return std::nullopt;
    }
}

TEST(IniText, TextsAreWrittenAsQSettingsWritesThemAndReadBackByIt)
{
    // Some literals are split because a hex escape takes every hex digit after it: "\x01a" would
    // be the single character 0x1a. The null character is added as a QChar since it would end a
    // plain literal.
    const QString texts[] = {
        "",
        "руб",
        " 42 ",
        "1,5",
        "a;b",
        "a=b",
        "\"q\"",
        "C:\\Мои",
        "@",
        "@@x",
        "@Invalid()",
        "@ByteArray(7)",
        "@Rect(1 2 3 4)",
        "line\nbreak",
        "tab\there",
        QString(QChar(0)) + "1",
        "\x01"
        "a",
        "\x1f"
        "F",
        "€ 😀",
        "#1",
        "[General]",
        "x ",
        "\\x41",
        "a\"b,c",
        QString(40000, u'я'),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(testing::Message() << '"' << text.left(40).toStdString() << '"');
        // QSettings keeps keys without a group under [General], which is why this section is
        // looked up below as plain "Currency".
        const QByteArray written = "[General]\nCurrency=" + TIniText::EncodedText(text) + '\n';
        const IniFile ours(written);
        EXPECT_EQ(qsettingsText(ours.Settings(), "Currency"), text);

        const IniFile theirs("");
        {
            // The inner scope matters: QSettings writes its pending values when destroyed, so
            // without it Bytes() could still see the empty file.
            QSettings settings = theirs.Settings();
            settings.setValue("Currency", text);
        }
        EXPECT_EQ(theirs.Bytes(), written);
        // A text holding a null character is no text to the program, unlike to QSettings.
        EXPECT_EQ(TIniText::Parse(written).Text("General", "Currency"),
                  text.contains(QChar(0)) ? std::nullopt : std::optional(text));
    }
}

TEST(IniText, ReadsWhatQSettingsReads)
{
    // No expected results are listed, as QSettings supplies them when the test runs. A new case
    // needs only its bytes, and malformed ones are welcome.
    const QByteArray files[] = {
        "",
        "Currency=top\n[Other]\nUE=1\n",
        "[General]\nCurrency = spaced \nUE=\" quoted \"\nGFT=a, b ,c\n",
        "[general]\r\nCurrency=€\r\nUE=1 ; note\r\n",
        "\xef\xbb\xbf[General]\nCurrency=bom\n",
        "\xef\xbb\xbf[Other]\nCurrency=bom before a section\n",
        "[General]\rCurrency=cr\rUE=only\r",
        "[General]\nUE=1\nUE=2\n[Window]\ngeometry=@ByteArray(abc)\nwords\n",
        "; comment\n[General]\nCurrency=\"a\\\"b\" \nUE=\\x41\\102\\t|\nGFT=@@at\n",
        "[General]\nCurrency=@ByteArray(7)\nUE=@Rect(1 2 3 4)\nGFT=@Rect(1 2)\n",
        "[General]\nCurrency=@Invalid()\nUE=@String(s)\nGFT=@Size(1 2)\n",
        "[General]\nCurrency=bad \xff\xfe bytes\nUE=\"multi\nline\"\n",
        "[General]\nCurrency=1\nCurrency=2\n[Other]\n[General]\nUE=3\n",
        "[General\nCurrency=broken header\n",
        "[General]\nno equals\nUE=5\n",
        "[%General]\nCurrency=group\n[General]\nsub\\UE=1\nGFT=g\n",
        "[General]\nCurrency=C:\\Мои\nUE=a,\xef\xbb\xbf"
        "b\nGFT=\"\\xd83d\" x\n",
    };
    for (const QByteArray &bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        const IniFile file(bytes);
        const QSettings settings = file.Settings();
        const TIniText ini = TIniText::Parse(bytes);
        for (const QString key : {"Currency", "UE", "GFT"}) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(ini.Text("General", key), qsettingsText(settings, key));
            // Text() alone cannot tell a missing key from a value that is not text. For
            // Currency=@ByteArray(7) both texts are nullopt, yet the key is present.
            EXPECT_EQ(ini.Holds("General", key), settings.contains(key));
        }
        // Checked once per file, apart from the values, which are compared even when QSettings
        // reports a format error.
        EXPECT_EQ(ini.IsSettingsFile(), settings.status() == QSettings::NoError);
    }
}

TEST(IniText, AnEditChangesOnlyTheLinesOfTheValuesWritten)
{
    // Cases that leave out the last two fields set UE to 1,5 in [General].
    struct Case {
        const char *what;
        QByteArray before;
        QByteArray after;
        QString section = QStringLiteral("General");
        TIniChanges changes = {{"UE", "1,5"}};
    };
    // A nullopt removes the key, and naming a key the section lacks is allowed: some cases hold
    // only one of these two.
    const TIniChanges removeTexts = {{"sGift200", std::nullopt}, {"sGift500", std::nullopt}};
    // In the first case "UE = 1 ; old" becomes UE="1,5"; old: the spaces around the value go, the
    // comment stays, and the comma forces quotes. Removing a value takes its whole line, trailing
    // comment included, whereas a comment on its own line survives and keeps its section.
    const Case cases[] = {
        {"value replaced in place", "; mine\n[General]\nUE = 1 ; old\nGFT=2\n",
         "; mine\n[General]\nUE=\"1,5\"; old\nGFT=2\n"},
        {"missing value added to the section", "[General]\nGFT=2\n\n[Other]\nk=v\n",
         "[General]\nGFT=2\nUE=\"1,5\"\n\n[Other]\nk=v\n"},
        {"Windows line ends kept", "[General]\r\nGFT=2\r\n",
         "[General]\r\nGFT=2\r\nUE=\"1,5\"\r\n"},
        {"section added at the start", "[Other]\nk=v\n", "[General]\nUE=\"1,5\"\n\n[Other]\nk=v\n"},
        {"values before any section are [General]", "GFT=2\n[Other]\nk=v\n",
         "GFT=2\nUE=\"1,5\"\n[Other]\nk=v\n"},
        {"no line end at the end", "[General]\nUE=1", "[General]\nUE=\"1,5\""},
        {"empty file", "", "[General]\nUE=\"1,5\"\n"},
        {"section whose last values are removed goes with the blank line before it",
         "[General]\r\nUE=1\r\n\r\n[Texts]\r\nsGift200=a\r\n  sGift500=b ; x\r\n",
         "[General]\r\nUE=1\r\n", "Texts", removeTexts},
        {"emptied section before another goes up to its header",
         "[Texts]\nsGift500=b\n\n[Other]\nk=v\n", "[Other]\nk=v\n", "Texts", removeTexts},
        {"section with a comment left stays", "[General]\nUE=1\n\n[Texts]\n; mine\nsGift200=a\n",
         "[General]\nUE=1\n\n[Texts]\n; mine\n", "Texts", removeTexts},
        {"section with another value left stays", "[Texts]\nsGift200=a\nsBelow25=c\n",
         "[Texts]\nsBelow25=c\n", "Texts", removeTexts},
        {"section left empty by hand stays", "[General]\nUE=1\n\n[Texts]\n\n[Other]\n",
         "[General]\nUE=1\n\n[Texts]\n\n[Other]\n", "Texts", removeTexts},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison is byte for byte, so a changed line end, blank line or comment outside
        // the edit fails too.
        EXPECT_EQ(TIniText::Parse(c.before).Edited(c.section, c.changes), c.after);
    }
}

} // namespace
