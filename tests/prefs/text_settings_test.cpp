// The edited message texts in the store: multi-line texts verbatim both ways with QSettings,
// removal, and stored values the program ignores but leaves as they are.
#include "TestSupport.h"
#include "TextSettings.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QString greeting = QStringLiteral("Привет, %s!\r\nРад тебя видеть.\r\n");
const QString hint =
    QStringLiteral("  строка с пробелами  \r\n\r\n; не комментарий, \"кавычки\"\r\n@");

QSettings qsettingsOf(const TemporarySettingsFolder &folder)
{
    return QSettings(folder.FilePath(), QSettings::IniFormat);
}

TEST(TextSettings, MultiLineTextsGoBothWaysWithQSettings)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText("; mine\n[General]\nCurrency=руб\n");
    TTextSettingsStore store;
    ASSERT_EQ(store.Save({{"sGreetYou", greeting}, {"sHint200Thou", hint}}), std::nullopt);
    EXPECT_EQ(qsettingsOf(folder).value("Texts/sGreetYou").toString(), greeting);
    EXPECT_EQ(qsettingsOf(folder).value("Texts/sHint200Thou").toString(), hint);
    EXPECT_TRUE(folder.FileText()->startsWith("; mine\n[General]\nCurrency=руб\n\n[Texts]\n"));
    const TStoredTexts loaded = store.Load({"sGreetYou", "sHint200Thou", "sGift200"});
    EXPECT_EQ(loaded.Texts,
              (std::map<QString, QString>{{"sGreetYou", greeting}, {"sHint200Thou", hint}}));
    EXPECT_TRUE(loaded.Notices.isEmpty());

    {
        QSettings settings = qsettingsOf(folder);
        settings.setValue("Texts/sGift200", QStringLiteral("Подарок\r\nза 200 PV"));
    }
    EXPECT_EQ(store.Load({"sGift200"}).Texts.at("sGift200"), "Подарок\r\nза 200 PV");

    // Every text back to the built-in one: the file is as it was before the first text was
    // stored (QSettings above dropped the comment when it rewrote the file).
    ASSERT_EQ(store.Save({{"sGreetYou", std::nullopt},
                          {"sHint200Thou", std::nullopt},
                          {"sGift200", std::nullopt}}),
              std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\n");
}

TEST(TextSettings, ASaveTouchesOnlyTheNamesGivenAndRemovesWhatReturnsToBuiltIn)
{
    TemporarySettingsFolder folder;
    TTextSettingsStore store;
    ASSERT_EQ(store.Save({{"sGreetYou", greeting}, {"sGift200", "a"}}), std::nullopt);
    // Another copy edits another text meanwhile.
    ASSERT_EQ(TTextSettingsStore().Save({{"sGift500", "b"}}), std::nullopt);
    ASSERT_EQ(store.Save({{"sGreetYou", std::nullopt}}), std::nullopt);
    EXPECT_EQ(store.Load({"sGreetYou", "sGift200", "sGift500"}).Texts,
              (std::map<QString, QString>{{"sGift200", "a"}, {"sGift500", "b"}}));
    EXPECT_FALSE(qsettingsOf(folder).contains("Texts/sGreetYou"));
    const FileStamp stamp = FileStamp::Of(folder.FilePath());
    ASSERT_EQ(store.Save({{"sBelow25", std::nullopt}}), std::nullopt);
    EXPECT_EQ(FileStamp::Of(folder.FilePath()), stamp)
        << "removing what is not stored writes nothing";
}

TEST(TextSettings, TooLongOrNoTextIsIgnoredWithANoticeAndLeftInTheStore)
{
    TemporarySettingsFolder folder;
    // As many characters as a text may have, each of them two UTF-16 units.
    const QString longest = QStringLiteral("🙂").repeated(100000);
    const QByteArray file = "[Texts]\nsGreetYou=" + longest.toUtf8() +
                            "\nsGift200=" + longest.toUtf8() + "я\nsGift500=@ByteArray(abc)\n";
    folder.WriteFileText(file);
    TTextSettingsStore store;
    const TStoredTexts loaded = store.Load({"sGreetYou", "sGift200", "sGift500"});
    EXPECT_EQ(loaded.Texts, (std::map<QString, QString>{{"sGreetYou", longest}}));
    EXPECT_EQ(loaded.Notices,
              (QStringList{"Подарочные бонусы от 200 PV: сохранённый текст длиннее 100 000 "
                           "знаков; он оставлен в настройках как есть, используется исходный.",
                           "Подарочные бонусы от 500 PV: сохранённое значение не является "
                           "текстом; оно оставлено в настройках как есть, используется "
                           "исходный текст."}));
    EXPECT_EQ(loaded.Unreadable, (QStringList{"sGift200", "sGift500"}));
    ASSERT_EQ(store.Save({{"sBelow25", "x"}}), std::nullopt);
    EXPECT_EQ(folder.FileText(), file.chopped(1) + "\nsBelow25=x\n");
}

// A copy reads the store again only where another copy saved since it last looked, also when that
// save came just before its own.
TEST(TextSettings, OwnSavesAreNotReadBackButAnotherCopysAre)
{
    TemporarySettingsFolder folder;
    TTextSettingsStore store;
    store.Load({"sGreetYou"});
    ASSERT_EQ(store.Save({{"sGreetYou", greeting}}), std::nullopt);
    EXPECT_FALSE(store.ChangedSinceLastLook());

    ASSERT_EQ(TTextSettingsStore().Save({{"sGift500", "b"}}), std::nullopt);
    EXPECT_TRUE(store.ChangedSinceLastLook());
    ASSERT_EQ(store.Save({{"sGift200", "a"}}), std::nullopt);
    EXPECT_TRUE(store.ChangedSinceLastLook()) << "the other copy's text is still to be taken up";
    EXPECT_EQ(store.Load({"sGift500"}).Texts.at("sGift500"), "b");
    EXPECT_FALSE(store.ChangedSinceLastLook());
}

} // namespace
