// The store as the window uses it: what a save puts into the file, what a load gives back, when
// nothing is written, and how a failed save is reported and tried again.
#include "FullDisk.h"
#include "MoneySettings.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Drives the store of three money texts against a real settings file in a temporary folder and
// checks both the loaded values and the exact file text. A Copy loads once on construction and
// then saves, so its store can tell an edited field from one it merely remembers, while a fresh
// store shows what the next run would see. The store takes no path, so a TemporarySettingsFolder
// is created before any store loads. Values in braces stand in the order Currency, UE, GFT, but
// the store writes its keys as Currency, GFT, UE.
const TMoneySettings defaults{QStringLiteral("руб"), QStringLiteral("42"), QStringLiteral("42")};

// One running copy of the program: it loads the store once, as the window does when shown, then
// saves whatever its fields hold. Gives the error of a failed save, nothing otherwise.
class Copy
{
public:
    // This load is the starting point for later saves: a field equal to it counts as unedited and
    // is written only if the file lacks it.
    Copy() { loaded = store.Load(); }
    // Reducing a failure to its error text lets a test compare the result with a plain string or
    // nullopt. The full failure stays in lastFailure, which a later successful save does not
    // clear.
    std::optional<QString> Save(const TMoneySettings &fields)
    {
        const std::optional<TStoreFailure> failure = store.Save(fields);
        if (failure)
            lastFailure = *failure;
        return failure ? std::optional(failure->Error) : std::nullopt;
    }

    TMoneySettingsStore store;
    TMoneySettings loaded;
    TStoreFailure lastFailure;
};

// A new store has no memory of earlier loads or saves, so the result depends on the file alone.
TMoneySettings LoadMoneySettings()
{
    return TMoneySettingsStore().Load();
}

TEST(Store, FirstStartShowsTheDefaultsAndTheFirstSaveStoresThem)
{
    TemporarySettingsFolder folder;
    Copy copy;
    EXPECT_EQ(copy.loaded, defaults);
    EXPECT_FALSE(QFile::exists(folder.ConfigPath())) << "loading creates nothing";

    // The fields equal what was loaded, yet all three are written because the file has none of
    // them.
    EXPECT_EQ(copy.Save(defaults), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=42\nUE=42\n");
}

// Each text is stored bare, with 0 after it and with 1 before it: "@" becomes "@", "@0" and "1@".
// A special character is thus tried alone, at the start and at the end of a value.
TEST(Store, TypedTextsComeBackVerbatimInTheNextRun)
{
    const QString texts[] = {
        "",     " ",   " 42 ",      "1.5", "1,5",       "12,5",   "1 000,50",   "abc",
        "руб.", "€",   "$",         "@",   "@@",        "a@b.ru", "@Invalid()", "@Rect(1 2 3 4)",
        ";",    "a;b", "=",         "a=b", "#",         "#1",     "\"",         "\"руб\"",
        "'",    "\\",  "C:\\Мои\\", "\\n", "[General]", "\t42",   "a\"b,c",     " , ",
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(testing::Message() << '"' << text.toStdString() << '"');
        // A new folder for each text keeps a value left by the previous round from hiding a failed
        // write.
        TemporarySettingsFolder folder;
        const TMoneySettings typed{text, text + QStringLiteral("0"), QStringLiteral("1") + text};
        ASSERT_EQ(Copy().Save(typed), std::nullopt);
        EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), typed);
    }
}

TEST(Store, LoadsWhatAPersonOrAnOlderRunLeftInTheFile)
{
    struct Case {
        const char *what;
        QByteArray file;
        TMoneySettings expected;
    };
    // A missing section, a missing key and an @ value that is no text all give the default, but an
    // empty value counts as stored and stays empty. Unquoted commas come back as written, not as a
    // list. Blanks around a key or value are dropped unless quotes enclose them, so the last case
    // gives "€" but " 1,5 ", and its absent GFT gives "42".
    const Case cases[] = {
        {"empty file", "", defaults},
        {"no [General] section", "[Other]\nCurrency=x\nUE=1\nGFT=2\n", defaults},
        {"empty value", "[General]\nCurrency=\nUE=5\nGFT=6\n", {"", "5", "6"}},
        {"only UE missing", "[General]\nCurrency=$\nGFT=7\n", {"$", "42", "7"}},
        {"commas without quotes",
         "[General]\nCurrency=руб\nUE=12,5\nGFT=1,2,5\n",
         {"руб", "12,5", "1,2,5"}},
        {"values that are no text",
         "[General]\nCurrency=@Invalid()\nUE=@Rect(1 2 3 4)\nGFT=@ByteArray(7)\n", defaults},
        {"Windows line ends, blanks around =",
         "[General]\r\n Currency = € \r\nUE=\" 1,5 \"\r\n",
         {"€", " 1,5 ", "42"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporarySettingsFolder folder;
        folder.WriteFileText(c.file);
        EXPECT_EQ(LoadMoneySettings(), c.expected);
    }
}

TEST(Store, AHandEditedValueStaysAsWrittenUntilTheUserChangesIt)
{
    TemporarySettingsFolder folder;
    const QByteArray edited = "[General]\nCurrency=руб\nGFT=42\nUE=12,5\n";
    folder.WriteFileText(edited);
    Copy copy;
    const TMoneySettings loaded = copy.loaded;
    ASSERT_EQ(loaded[UnitPriceKey], "12,5");

    // No field differs from the load, so the unquoted 12,5 keeps its form although the store
    // itself would write it in quotes.
    EXPECT_EQ(copy.Save(loaded), std::nullopt);
    EXPECT_EQ(folder.FileText(), edited) << "saving what was loaded rewrites nothing";

    // Only UE differs, so only its line is rewritten. It gains quotes because in this format a
    // bare comma separates the items of a list.
    EXPECT_EQ(copy.Save({loaded[CurrencyKey], "12,75", loaded[GiftPriceKey]}), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=42\nUE=\"12,75\"\n");
}

TEST(Store, AFileBrokenByHandKeepsWhatCannotBeReadAndGetsWhatIsMissing)
{
    TemporarySettingsFolder folder;
    // The header lacks its closing bracket, yet the Currency line below it is still read.
    folder.WriteFileText("[General\nCurrency=€\nno equals sign\n");
    Copy copy;
    const TMoneySettings loaded = copy.loaded;
    EXPECT_EQ(loaded, (TMoneySettings{"€", "42", "42"})) << "what can be read is read";
    EXPECT_EQ(copy.Save(loaded), std::nullopt);
    // The missing keys go in right after Currency, and both the broken header and the line without
    // an equals sign stay.
    EXPECT_EQ(folder.FileText(), "[General\nCurrency=€\nGFT=42\nUE=42\nno equals sign\n");

    // The file now holds $ while the field holds €. The field has not been edited since the last
    // save, so $ wins, and only GFT and UE are added.
    folder.WriteFileText("[General\nCurrency=$\n");
    EXPECT_EQ(copy.Save(loaded), std::nullopt) << "broken again while the program runs";
    EXPECT_EQ(folder.FileText(), "[General\nCurrency=$\nGFT=42\nUE=42\n")
        << "what could be read stays, the missing values are written again";
}

TEST(Store, SavingUnchangedTextsWritesNothing)
{
    TemporarySettingsFolder folder;
    const TMoneySettings typed{"€", "1,5", "2"};
    Copy copy;
    ASSERT_EQ(copy.Save(typed), std::nullopt);
    const FileStamp file = FileStamp::Of(folder.FilePath());
    // The folder has its own stamp because a lock or temporary file that is created and removed
    // again changes the folder, not the settings file.
    const FileStamp entries = FileStamp::Of(folder.ConfigPath());

    for (int update = 0; update < 20; ++update)
        ASSERT_EQ(copy.Save(typed), std::nullopt);
    EXPECT_EQ(FileStamp::Of(folder.FilePath()), file) << "the file was written";
    EXPECT_EQ(FileStamp::Of(folder.ConfigPath()), entries)
        << "a lock or temporary file came and went";

    ASSERT_EQ(copy.Save({"€", "1,5", "3"}), std::nullopt);
    // A new inode means that another file took over the name, so a program that still has the old
    // one open reads its old contents to the end.
    EXPECT_NE(FileStamp::Of(folder.FilePath()).inode, file.inode)
        << "a change replaces the file whole";
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=€\nGFT=3\nUE=\"1,5\"\n");
}

TEST(Store, ASectionOrFileRemovedWhileRunningIsWrittenAgain)
{
    TemporarySettingsFolder folder;
    const TMoneySettings typed{"руб", "40", "41"};
    Copy copy;
    ASSERT_EQ(copy.Save(typed), std::nullopt);

    // None of the fields was edited here. It is the absence of their keys that makes the store
    // write them, ahead of the section that was left.
    folder.WriteFileText("[Other]\nkept=1\n");
    EXPECT_EQ(copy.Save(typed), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=41\nUE=40\n\n[Other]\nkept=1\n");

    folder.WriteFileText("[General]\nCurrency=$\nGFT=41\n");
    EXPECT_EQ(copy.Save(typed), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=$\nGFT=41\nUE=40\n")
        << "only the missing value is written; what another program stored stays";

    QFile::remove(folder.FilePath());
    EXPECT_EQ(copy.Save(typed), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=41\nUE=40\n");
}

TEST(Store, ASaveByAnotherCopyStaysUntilAFieldHereIsEdited)
{
    TemporarySettingsFolder folder;
    const TMoneySettings here{"руб", "40", "41"};
    Copy copy;
    ASSERT_EQ(copy.Save(here), std::nullopt);
    ASSERT_EQ(RunProbe({"save", "€", "1", "2"}, folder.ConfigPath()).exitCode, 0);
    const FileStamp theirs = FileStamp::Of(folder.FilePath());

    // All three fields differ from the file but equal what this copy last saved. Comparing them
    // with the file instead would make two running copies overwrite each other without end.
    for (int update = 0; update < 20; ++update)
        ASSERT_EQ(copy.Save(here), std::nullopt);
    EXPECT_EQ(FileStamp::Of(folder.FilePath()), theirs) << "the copies fight over the file";
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), (TMoneySettings{"€", "1", "2"}));

    // Only UE changed here, from 40 to 43, so the file goes from €, 1, 2 to €, 43, 2.
    EXPECT_EQ(copy.Save({"руб", "43", "41"}), std::nullopt);
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), (TMoneySettings{"€", "43", "2"}))
        << "the edited field is stored, the others stay as the other copy left them";
}

// Another copy saving between this copy's last look and its own save: the file this copy writes
// carries that copy's value, and this copy must still take it up after its save.
TEST(Store, AValueSavedByAnotherCopyJustBeforeASaveHereIsStillTakenUp)
{
    TemporarySettingsFolder folder;
    Copy here;
    ASSERT_EQ(here.Save(here.loaded), std::nullopt);
    ASSERT_EQ(RunProbe({"save", "€", "1", "2"}, folder.ConfigPath()).exitCode, 0);
    TMoneySettings fields = here.loaded;
    fields[GiftPriceKey] = "1,5";
    // This save writes GFT into a file that already holds € and 1. If it also marked those two as
    // seen, TakeUp would have nothing to report and the fields would keep the old texts.
    ASSERT_EQ(here.Save(fields), std::nullopt);

    // The callback receives the index of a setting and its stored text, puts the text into the
    // field and returns what the field now holds.
    here.store.TakeUp(fields, [&](std::size_t setting, const QString &stored) {
        fields.Texts[setting] = stored;
        return stored;
    });
    EXPECT_EQ(fields, (TMoneySettings{"€", "1", "1,5"}));
}

TEST(Store, AFolderThatCannotBeCreatedFailsEachSaveUntilItCanBe)
{
    TemporarySettingsFolder folder;
    const QString blocker = folder.RootPath() + QStringLiteral("/blocker");
    // Opening for writing creates an empty file, which the temporary QFile closes at once. No
    // folder can be created below a regular file, whatever rights the user has.
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    folder.UseConfigFolder(blocker + QStringLiteral("/config"));
    const TMoneySettings typed{"€", "1,5", "2"};
    Copy copy;

    EXPECT_EQ(copy.Save(typed), "Failed to create key General");
    EXPECT_EQ(copy.lastFailure.Location, folder.FilePath());
    EXPECT_EQ(copy.lastFailure.Reason, "часть пути — файл, а не папка");
    EXPECT_EQ(copy.Save(typed), "Failed to create key General")
        << "a failed write is not taken as stored";

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_EQ(copy.Save(typed), std::nullopt);
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), typed);
}

TEST(Store, AFailedSaveKeepsWhatIsStoredAndIsTriedAgain)
{
    struct Case {
        QByteArray file;
        TMoneySettings typed;
        const char *error;
    };
    const QByteArray stored = "[General]\nCurrency=руб\nGFT=3\nUE=2\n";
    // The error names the first value that could not be written, in the order Currency, UE, GFT:
    // with руб, 2, 3 stored, typing €, 5, 6 changes all three and reports Currency. The last case
    // has no [General], so creating the section is what fails, although the typed texts are the
    // defaults.
    const Case cases[] = {
        {stored, {"руб", "5", "3"}, "Failed to set data for 'UE'"},
        {stored, {"руб", "2", "6"}, "Failed to set data for 'GFT'"},
        {stored, {"€", "5", "6"}, "Failed to set data for 'Currency'"},
        {"[Other]\nkept=1\n", {"руб", "42", "42"}, "Failed to create key General"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        TemporarySettingsFolder folder;
        folder.WriteFileText(c.file);
        Copy copy;

        std::optional<QString> first, second;
        {
            // The limit holds only inside this block. The results are declared outside it so that
            // they can be checked once writing works again.
            const FullDisk full;
            first = copy.Save(c.typed);
            second = copy.Save(c.typed);
        }
        EXPECT_EQ(first, c.error);
        EXPECT_EQ(copy.lastFailure.Reason, "файл больше, чем разрешено записывать");
        EXPECT_TRUE(second.has_value()) << "a failed write is not taken as stored";
        EXPECT_EQ(folder.FileText(), c.file) << "what was stored is kept";

        // The same texts go through the same copy a third time. They are written only because
        // neither failed attempt was remembered as saved.
        EXPECT_EQ(copy.Save(c.typed), std::nullopt);
        EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), c.typed);
    }
}

} // namespace
