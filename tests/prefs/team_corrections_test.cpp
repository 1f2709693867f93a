// The team's corrections in the store: kept per partner across restarts and found again in any
// case and spacing, read the same by QSettings, only the edited values written, another copy's
// edits kept, a cleared correction removed, and a store that cannot be written told in Russian.
#include "FullDisk.h"
#include "TeamColumns.h"
#include "TeamCorrectionsStore.h"
#include "TeamTable.h"
#include "TestSupport.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Takes the store of corrections through edit, save and reload on a real INI file, checking its
// exact bytes and reading it through QSettings as well. A partner's key is the name in lower case
// with single blanks, so a differently typed table finds the same corrections. Set and Clear calls
// wait in the store until Save writes just those values, and TakeUp brings in what another copy
// saved except where an edit waits. The store takes no path, so the temporary folder has to exist
// before a store loads.
const QString anna = QStringLiteral("Иванова Анна Петровна");
const QString ivan = QStringLiteral("Петров Иван");
// A comment, another section, an escaped text and Windows line ends: saving corrections must leave
// all of these bytes alone and use the same line ends for its own lines.
const QByteArray othersFile = "; настройки\r\n[General]\r\nCurrency=руб\r\n\r\n[Texts]\r\n"
                              "sGreetYou=\", добрый день!\\r\\n\"\r\n";

// QSettings can be neither copied nor moved. Returning the unnamed object builds it directly in
// the caller, whereas a named local variable would not compile.
QSettings qsettingsOf(const TemporarySettingsFolder &folder)
{
    return QSettings(folder.FilePath(), QSettings::IniFormat);
}

// The store as a copy of the program that has just started with this table.
TTeamCorrectionsStore loadedWith(const QStringList &names)
{
    TTeamCorrectionsStore store;
    store.Load(names);
    return store;
}

TEST(TeamCorrections, KeptAfterARestartAndAppliedToNextMonthsTable)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText(othersFile);
    {
        TTeamCorrectionsStore store = loadedWith({anna, ivan});
        store.SetInformal(anna, true);
        store.SetText(anna, TCorrectionField::Greeting, QStringLiteral("Анечка"));
        store.SetText(anna, TCorrectionField::Telegram, QStringLiteral("@anna_iv"));
        store.SetFemale(ivan, false);
        store.SetText(ivan, TCorrectionField::Phone, QStringLiteral("8 (900) 123-45-67"));
        ASSERT_EQ(store.Save(), std::nullopt);
    }
    // The yes-or-no corrections are stored as words, and a leading @ is doubled because QSettings
    // takes a single one as the mark of a typed value. The keys are sorted: Phone stands before
    // Sex although Sex was set first.
    EXPECT_EQ(folder.FileText(), othersFile + "\r\n[Team]\r\n"
                                              "иванова анна петровна.Address=на ты\r\n"
                                              "иванова анна петровна.Greeting=Анечка\r\n"
                                              "иванова анна петровна.Telegram=@@anna_iv\r\n"
                                              "петров иван.Phone=8 (900) 123-45-67\r\n"
                                              "петров иван.Sex=м\r\n");

    // Next month's table writes the names otherwise.
    const TTeamTable table = ReadTeamFile("ФИО;ЛО\nИВАНОВА  анна Петровна;120\n"
                                          " петров иван ;260\nСидорова Ольга;80\n");
    const TFormatSettings russian{",", "\u00A0"};
    std::vector<TTeamPartner> partners =
        ReadTeamPartners(table.Rows, FindTeamColumns(table.Rows, russian), {}, russian);
    ASSERT_EQ(partners.size(), 3U);
    QStringList names;
    for (const TTeamPartner &partner : partners)
        names << QString::fromStdString(partner.FullName);
    // The names are passed as the new table spells them, with capitals and extra blanks, and still
    // have to lead to the lower-case keys in the file.
    const TTeamCorrectionsStore restarted = loadedWith(names);
    EXPECT_EQ(restarted.Find(QStringLiteral("ИВАНОВА  анна Петровна")),
              (TPartnerCorrection{.Informal = true, .Telegram = "@anna_iv", .Greeting = "Анечка"}));
    ApplyCorrections(partners, restarted.Corrections());
    EXPECT_TRUE(TeamMessage(partners[0], BuiltInReportTexts(), russian).starts_with("Анечка, "));
    // The file keeps what the user typed, and applying it brings it into the table's form:
    // "@anna_iv" loses its @, and "8 (900) 123-45-67" becomes 79001234567, with the leading 8
    // turned into 7.
    EXPECT_EQ(partners[0].Telegram, "anna_iv");
    EXPECT_FALSE(partners[1].Inputs.Female);
    EXPECT_EQ(partners[1].Phone, "79001234567");
    // The third partner has nothing stored, so nothing is marked as set by hand.
    EXPECT_TRUE(partners[2].ByHand.Empty());
}

TEST(TeamCorrections, QSettingsReadsWhatIsStoredAndTheStoreReadsWhatQSettingsWrites)
{
    TemporarySettingsFolder folder;
    // The name is full of characters with a meaning in INI files or in QSettings keys, such as the
    // slash that separates groups. They become blanks and runs of blanks shrink to one, which
    // gives "ким ли мин хо 1 2".
    const QString marked = QStringLiteral("Ким Ли; \"Мин\"=Хо/%1\\[2]");
    {
        TTeamCorrectionsStore store = loadedWith({anna, marked});
        store.SetText(anna, TCorrectionField::Greeting, QStringLiteral(" Аня, \"солнце\"; @ "));
        store.SetFemale(marked, true);
        ASSERT_EQ(store.Save(), std::nullopt);
    }
    {
        // QSettings writes its changes at the latest when it is destroyed, so this block has to
        // end before the next store loads.
        QSettings settings = qsettingsOf(folder);
        settings.beginGroup(QStringLiteral("Team"));
        EXPECT_EQ(settings.childKeys(),
                  (QStringList{"иванова анна петровна.Greeting", "ким ли мин хо 1 2.Sex"}));
        EXPECT_EQ(settings.value("иванова анна петровна.Greeting").toString(),
                  " Аня, \"солнце\"; @ ");
        EXPECT_EQ(settings.value("ким ли мин хо 1 2.Sex").toString(), "ж");
        settings.setValue(QStringLiteral("петров иван.Address"), QStringLiteral("на Вы"));
    }
    const TTeamCorrectionsStore restarted = loadedWith({anna, ivan, marked});
    EXPECT_EQ(restarted.Find(anna).Greeting, " Аня, \"солнце\"; @ ");
    // Looking up the finished key works too, since normalizing it again changes nothing.
    EXPECT_EQ(restarted.Find(QStringLiteral("ким ли мин хо 1 2")).Female, true);
    EXPECT_EQ(restarted.Find(ivan).Informal, false);
}

TEST(TeamCorrections, OnlyEditedValuesAreWrittenAndAClearedOneIsRemoved)
{
    TemporarySettingsFolder folder;
    // The store itself writes "м", so "муж" shows that other spellings are understood as well.
    folder.WriteFileText(othersFile + "\r\n[Team]\r\n; руками\r\nпетров иван.Sex=муж\r\n");
    const QByteArray original = *folder.FileText();
    TTeamCorrectionsStore store = loadedWith({anna, ivan});
    EXPECT_EQ(store.Find(ivan).Female, false) << "a value typed by hand is read as a table's";

    // Set and set back, or set to what is stored: nothing to write.
    store.SetFemale(anna, true);
    store.Clear(anna, TCorrectionField::Sex);
    store.SetText(ivan, TCorrectionField::Sex, QStringLiteral("муж"));
    const FileStamp untouched = FileStamp::Of(folder.FilePath());
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(FileStamp::Of(folder.FilePath()), untouched);

    store.SetText(anna, TCorrectionField::Phone, QStringLiteral("+7 900 000-00-00"));
    ASSERT_EQ(store.Save(), std::nullopt);
    // The new line goes to the end of the section, behind Ivan's, even though its key would sort
    // before his.
    EXPECT_EQ(folder.FileText(), original + "иванова анна петровна.Phone=+7 900 000-00-00\r\n");

    store.Clear(ivan, TCorrectionField::Sex);
    store.Clear(QStringLiteral("  ИВАНОВА АННА   ПЕТРОВНА"), TCorrectionField::Phone);
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(folder.FileText(), othersFile + "\r\n[Team]\r\n; руками\r\n")
        << "the comment keeps the section";
    EXPECT_FALSE(qsettingsOf(folder).contains(QStringLiteral("Team/петров иван.Sex")));
    // Clearing the last field has to drop the partner altogether. An entry with an empty
    // correction would make this comparison fail.
    EXPECT_EQ(loadedWith({anna, ivan}).Corrections(), TTeamCorrections());
}

TEST(TeamCorrections, ASectionWhoseLastCorrectionIsClearedGoesWithIt)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText(othersFile);
    TTeamCorrectionsStore store = loadedWith({anna});
    store.SetFemale(anna, true);
    ASSERT_EQ(store.Save(), std::nullopt);
    // Without this check the comparison at the end would also hold if neither save had written
    // anything.
    ASSERT_NE(folder.FileText(), othersFile);
    store.Clear(anna, TCorrectionField::Sex);
    ASSERT_EQ(store.Save(), std::nullopt);
    // The header and the blank line added in front of it have to go along with the last key for
    // the bytes to match again.
    EXPECT_EQ(folder.FileText(), othersFile);
}

TEST(TeamCorrections, TwoCopiesKeepEachOthersEdits)
{
    TemporarySettingsFolder folder;
    // Both copies load before either saves, so the second Save runs on outdated knowledge. It must
    // add its own two values to the file as it is now, not write back everything it holds.
    TTeamCorrectionsStore first = loadedWith({anna, ivan});
    TTeamCorrectionsStore second = loadedWith({anna, ivan});
    first.SetFemale(ivan, false);
    first.SetText(anna, TCorrectionField::Greeting, QStringLiteral("Аня"));
    second.SetText(anna, TCorrectionField::Phone, QStringLiteral("89001234567"));
    second.SetInformal(ivan, true);
    ASSERT_EQ(first.Save(), std::nullopt);
    ASSERT_EQ(second.Save(), std::nullopt);

    const TTeamCorrections both{
        {"иванова анна петровна", {.Phone = "89001234567", .Greeting = "Аня"}},
        {"петров иван", {.Female = false, .Informal = true}},
    };
    EXPECT_EQ(loadedWith({anna, ivan}).Corrections(), both);
    EXPECT_TRUE(first.TakeUp());
    EXPECT_EQ(first.Corrections(), both);
    EXPECT_FALSE(first.TakeUp()) << "nothing new since";

    // An edit waiting here stays; a field without one takes up the other copy's save, also a
    // removal.
    first.SetText(anna, TCorrectionField::Greeting, QStringLiteral("Анюта"));
    second.SetText(anna, TCorrectionField::Greeting, QStringLiteral("Анна"));
    second.Clear(ivan, TCorrectionField::Address);
    ASSERT_EQ(second.Save(), std::nullopt);
    // The result is true because of the removed Address alone, since the greeting is held back by
    // the edit waiting here.
    EXPECT_TRUE(first.TakeUp());
    EXPECT_EQ(first.Find(anna).Greeting, "Анюта");
    EXPECT_EQ(first.Find(ivan).Informal, std::nullopt);
    // Both copies edited the same greeting, so the later save wins and "Анюта" replaces "Анна" in
    // the file.
    ASSERT_EQ(first.Save(), std::nullopt);
    EXPECT_TRUE(second.TakeUp()) << "the later save is kept by both";
    EXPECT_EQ(second.Find(anna).Greeting, "Анюта");
    EXPECT_EQ(qsettingsOf(folder).value("Team/иванова анна петровна.Greeting"), "Анюта");
}

// The team's form of address: none until the user chooses, then kept as the corrections' words,
// written alone, another copy's choice taken up unless one waits here.
TEST(TeamCorrections, TheTeamsFormOfAddressIsKeptByTheSameRules)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText(othersFile + "\r\n[Team]\r\nпетров иван.Sex=м\r\n");
    const QByteArray original = *folder.FileText();
    // The team's choice belongs to no partner, so it works with an empty list of names.
    TTeamCorrectionsStore store = loadedWith({});
    EXPECT_EQ(store.DefaultInformal(), std::nullopt);
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(folder.FileText(), original) << "nothing chosen, nothing written";

    store.SetDefaultInformal(false);
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(folder.FileText(), original + "DefaultAddress=на Вы\r\n");
    EXPECT_EQ(loadedWith({ivan}).DefaultInformal(), false);
    // The team's choice does not show up as Ivan's own correction, whose Informal stays unset.
    EXPECT_EQ(loadedWith({ivan}).Find(ivan), (TPartnerCorrection{.Female = false}));

    TTeamCorrectionsStore other = loadedWith({anna});
    other.SetDefaultInformal(true);
    other.SetFemale(anna, true);
    ASSERT_EQ(other.Save(), std::nullopt);
    EXPECT_TRUE(store.TakeUp());
    EXPECT_EQ(store.DefaultInformal(), true);
    store.SetDefaultInformal(false);
    other.SetText(anna, TCorrectionField::Greeting, QStringLiteral("Аня"));
    ASSERT_EQ(other.Save(), std::nullopt);
    // The file did change, but only by a greeting for a partner this store was not loaded with,
    // and that does not count as news here.
    EXPECT_FALSE(store.TakeUp()) << "the choice waiting here stays";
    EXPECT_EQ(store.DefaultInformal(), false);
    // Only the waiting choice is written, so the greeting that the other copy has just saved
    // survives.
    ASSERT_EQ(store.Save(), std::nullopt);
    const QSettings settings = qsettingsOf(folder);
    EXPECT_EQ(settings.value("Team/DefaultAddress"), "на Вы");
    EXPECT_EQ(settings.value("Team/иванова анна петровна.Greeting"), "Аня");
}

TEST(TeamCorrections, AStoreThatCannotBeWrittenSaysSoInRussianAndKeepsTheEdits)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText(othersFile);
    TTeamCorrectionsStore store = loadedWith({anna});
    store.SetFemale(anna, true);
    {
        // Writing fails only while this object lives. The Save after the block has to succeed with
        // the edit that was kept through both failures.
        const FullDisk full;
        const std::optional<TStoreFailure> failure = store.Save();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->Location, folder.FilePath());
        EXPECT_EQ(failure->Reason, "файл больше, чем разрешено записывать");
        EXPECT_EQ(failure->Advice, "Освободите место или снимите ограничение размера файлов.");
        EXPECT_TRUE(store.Save().has_value()) << "a failed write is not taken as stored";
    }
    EXPECT_EQ(folder.FileText(), othersFile);
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(loadedWith({anna}).Find(anna).Female, true);

    // A file that is no settings file is kept until the user says it may be replaced.
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    folder.WriteFileText(picture);
    EXPECT_FALSE(store.TakeUp());
    EXPECT_EQ(store.Find(anna).Female, true) << "what is no settings file takes nothing away";
    store.SetInformal(anna, false);
    const std::optional<TStoreFailure> failure = store.Save();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Kind, TStoreFailure::TKind::NotSettings);
    // The second attempt reports the same failure, so trying again does not count as permission to
    // overwrite the file.
    EXPECT_EQ(store.Save(), failure);
    EXPECT_EQ(folder.FileText(), picture);
    // The edit made before the refused saves is still waiting, so the next Save stores it without
    // its being set again.
    store.ReplaceUnreadableFile();
    ASSERT_EQ(store.Save(), std::nullopt);
    EXPECT_EQ(qsettingsOf(folder).value("Team/иванова анна петровна.Address"), "на Вы");
}

} // namespace
