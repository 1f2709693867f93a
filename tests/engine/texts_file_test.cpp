// The texts file a team shares: written and read back, typed by hand, and refused with a reason.
#include "ReportTexts.h"
#include "TextsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Notepad's "Юникод": UTF-16 little-endian after a byte order mark.
std::string utf16LittleEndian(std::u16string_view text)
{
    // The bytes FF FE say that the low byte of each unit comes first, so П, U+041F, is stored as
    // 1F 04.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text)
        bytes += {char(unit & 0xFF), char(unit >> 8)};
    return bytes;
}

// Texts picked to need care in the file: blanks at either end, quotes, backslashes, control
// characters, separators and a leading @. Whatever is not set here keeps its built-in wording.
TReportTexts trickyTexts()
{
    TReportTexts texts = BuiltInReportTexts();
    texts[TTextId::GreetYou] = "";
    texts[TTextId::GreetThou] = "  , привет; как дела = \"хорошо\"?  \r\n";
    // The literal is split because the hex escape would take the 1 as its own digit. The text
    // needs that 1: a hex digit after a written escape must be escaped too, or reading would join
    // them.
    texts[TTextId::UseForOrders] = "@начало \\ обратная косая, таб\tи \x1b"
                                   "1 после escape\r\n";
    texts[TTextId::Below25] = "Эмодзи 😀, «кавычки», ;точка с запятой";
    // Looks like a marker for typed data but is plain text; doubling the @ in the file tells the
    // two apart.
    texts[TTextId::From25To50] = "@String(не маркер)";
    texts[TTextId::Hint200You] = "\"Цитата\" и \\ в конце \\";
    texts[TTextId::Gift200] = "\tтаб в начале, \"и\" в конце\t";
    return texts;
}

TEST(TextsFile, WrittenTextsReadBackUnchanged)
{
    for (const TReportTexts &texts : {BuiltInReportTexts(), trickyTexts()}) {
        const std::string file = FormatTextsFile(texts);
        const TTextsFileReading reading = ReadTextsFile(file);
        EXPECT_EQ(reading.Error, "");
        // Stops the test here on failure, as the next lines dereference the optional.
        ASSERT_TRUE(reading.Texts);
        EXPECT_EQ(*reading.Texts, texts);
        // Writing what was read gives the same bytes, so loading a file and saving it again does
        // not change it.
        EXPECT_EQ(FormatTextsFile(*reading.Texts), file);
    }
}

TEST(TextsFile, WrittenAsQSettingsWritesEachValue)
{
    const std::string file = FormatTextsFile(BuiltInReportTexts());
    // Both greetings start with a comma, which puts the whole value in quotes; the text checked
    // next has neither a comma nor blanks at its ends and goes without them. Line breaks inside a
    // text are written as escapes, so each of these values takes one line.
    EXPECT_TRUE(file.starts_with("; Тексты сообщений калькулятора бонусов Brimora\r\n[Texts]\r\n"
                                 "sGreetYou=\", здравствуйте!\\r\\n\\r\\n\"\r\n"
                                 "sGreetThou=\", привет!\\r\\n\\r\\n\"\r\n"))
        << file;
    EXPECT_NE(file.find("\r\nsUseForOrders=Их можно использовать для оплаты будущих "
                        "заказов.\\r\\n\\r\\n\r\n"),
              std::string::npos);
    struct Case {
        std::string text;
        std::string encoded;
    };
    // A comma, blanks at the ends, or a semicolon with an equals sign call for outer quotes;
    // quotes and backslashes are only escaped. After a hex escape, characters that could be hex
    // digits are escaped as well: ESC, 1, a becomes \x1b\x31\x61, while the z after \x01 stays,
    // since z is no hex digit. An @ at the start is doubled.
    const Case cases[] = {
        {"", ""},
        {"руб", "руб"},
        {" 42 ", "\" 42 \""},
        {"a,b", "\"a,b\""},
        {"a;b=c", "\"a;b=c\""},
        {"say \"hi\"\\", "say \\\"hi\\\"\\\\"},
        {"\x1b"
         "1a",
         "\\x1b\\x31\\x61"},
        {"\x01z", "\\x1z"},
        {"@home", "@@home"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeIniText(c.text), c.encoded) << c.text;
        EXPECT_EQ(DecodeIniText(c.encoded), c.text) << c.encoded;
    }
    // Written as QSettings writes it, but no message text (see DecodeIniText).
    EXPECT_EQ(EncodeIniText(std::string("a\0b", 3)), "@String(a\\0\\x62)");
}

TEST(TextsFile, ReadsWhatAPersonTypes)
{
    // The section name is matched without regard to case, blanks round names and values are
    // dropped, and keys under [General] do not count. A quoted value may run over several lines,
    // and a comment after its closing quote is dropped; in an unquoted value a semicolon belongs
    // to the text. An unknown name does not refuse the file, and of two lines with one name the
    // last wins.
    const std::string file = "\xEF\xBB\xBF# тексты нашей команды\n"
                             "[General]\n"
                             "sGreetThou=не отсюда\n"
                             "\n"
                             "[texts]\n"
                             "  sGreetThou =  Приветик!\\n\\n  \n"
                             "; комментарий\n"
                             "sFrom25To50=\"Строка раз,\n"
                             "строка два\"\n"
                             "sPersonalYou=a, b\n"
                             "sUseForOrders=Раз, два, три.\n"
                             "sGroupBonus=Итого: 5; хорошо \"да\" = да \\t!\n"
                             "sGift200=\"в кавычках, как пишет QSettings\" ; комментарий\n"
                             "sHint200You=\"часть\", \"другая\"\n"
                             "sBelow25=Он сказал \"да\"\\n\n"
                             "sNewerText=из новой версии\n"
                             "sGift500=первый\n"
                             "sGift500=второй\n";
    const TTextsFileReading reading = ReadTextsFile(file);
    ASSERT_TRUE(reading.Texts) << reading.Error;
    // Texts the file leaves out read as the built-in ones.
    TReportTexts expected = BuiltInReportTexts();
    // A line break, typed as \n or as a real one inside quotes, becomes \r\n.
    expected[TTextId::GreetThou] = "Приветик!\r\n\r\n";
    expected[TTextId::From25To50] = "Строка раз,\r\nстрока два";
    // Without quotes the comma and the blank after it are plain text; between the quoted parts of
    // Hint200You the comma separates, and the blank is lost.
    expected[TTextId::PersonalYou] = "a, b";
    expected[TTextId::UseForOrders] = "Раз, два, три.";
    expected[TTextId::GroupBonus] = "Итого: 5; хорошо \"да\" = да \t!";
    expected[TTextId::Gift200] = "в кавычках, как пишет QSettings";
    expected[TTextId::Hint200You] = "часть,другая"; // a list, as QSettings reads it
    expected[TTextId::Below25] = "Он сказал \"да\"\r\n";
    expected[TTextId::Gift500] = "второй";
    for (const TTextId id : AllTextIds())
        EXPECT_EQ((*reading.Texts)[id], expected[id]) << TextName(id);
}

TEST(TextsFile, ReadsFilesSavedOnWindows)
{
    // The doubled backslashes put the escapes themselves in the file; the plain \r\n after them
    // ends the line.
    const std::u16string notepad = u"; Тексты команды\r\n[Texts]\r\nsGreetThou=Привет, "
                                   u"подруга!\\r\\n\r\nsUseForOrders=Для заказов.\r\n";
    const std::string ansi = "[Texts]\r\nsGreetThou=\xCF\xF0\xE8\xE2\xE5\xF2, \xEF\xEE\xE4"
                             "\xF0\xF3\xE3\xE0!\\r\\n\r\nsUseForOrders=\xC4\xEB\xFF "
                             "\xE7\xE0\xEA\xE0\xE7\xEE\xE2.\r\n";
    for (const std::string &file : {utf16LittleEndian(notepad), ansi}) {
        const TTextsFileReading reading = ReadTextsFile(file);
        ASSERT_TRUE(reading.Texts) << reading.Error;
        TReportTexts expected = BuiltInReportTexts();
        expected[TTextId::GreetThou] = "Привет, подруга!\r\n";
        expected[TTextId::UseForOrders] = "Для заказов.";
        EXPECT_EQ(*reading.Texts, expected);
    }
}

TEST(TextsFile, BadFilesAreRefusedWithTheReason)
{
    struct Case {
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"", "Файл пустой: в нём нет ни одного текста сообщения."},
        {"\xEF\xBB\xBF \r\n\t\n", "Файл пустой: в нём нет ни одного текста сообщения."},
        {utf16LittleEndian(u"\r\n"), "Файл пустой: в нём нет ни одного текста сообщения."},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "Это не текстовый файл: в нём двоичные данные, как в картинке или архиве."},
        {"[General]\r\nsGreetYou=x\r\n",
         "В файле нет раздела [Texts]: это не файл текстов сообщений."},
        {"[Texts]\r\nGreetYou=x\r\nsgreetyou=y\r\n",
         "В разделе [Texts] нет ни одного известного текста сообщения."},
        {"[Texts]\r\nsGreetYou=x\r\n\r\nsGreetThou=\x98\r\n",
         "Строка 4: текст не в кодировке UTF-8 и не в Windows-1251; сохраните файл в кодировке "
         "UTF-8."},
        {"\xEF\xBB\xBF[Texts]\nsGreetYou=\xED\xA0\x80\n",
         "Строка 2: текст не в кодировке UTF-8; сохраните файл в кодировке UTF-8."},
        {"[Texts]\nsGreetYou=x\nвот так\n", "Строка 3: ожидается строка вида «имя=текст»."},
        {"[Texts\nsGreetYou=x\n", "Строка 1: у названия раздела нет закрывающей скобки «]»."},
        {"[Texts]\nsGift200=@ByteArray(abc)\n",
         "Строка 2: Подарочные бонусы от 200 PV — здесь не текст, а данные другого вида."},
        {"[Texts]\nsGreetThou=AB\\0\n",
         "Строка 2: Приветствие на «ты» — в тексте нулевой символ (\\0), в сообщении его быть не "
         "может."},
        {"[Texts]\nsGift200=" + std::string(MaxTextCharacters + 1, 'a') + "\n",
         "Строка 2: Подарочные бонусы от 200 PV — текст длиннее 100 000 знаков."},
        {"[Texts]\nsGift200=" + std::string(MaxTextsFileBytes, 'a') + "\n",
         "Файл больше 4 МБ, это не файл текстов сообщений."},
    };
    for (const Case &c : cases) {
        const TTextsFileReading reading = ReadTextsFile(c.file);
        EXPECT_FALSE(reading.Texts) << c.file.substr(0, 60);
        EXPECT_EQ(reading.Error, c.error) << c.file.substr(0, 60);
    }
    // At the limits themselves the file still reads.
    std::string longest;
    // The letter takes two bytes in UTF-8, so this text has twice MaxTextCharacters bytes and
    // still reads: the limit counts characters.
    for (std::size_t i = 0; i < MaxTextCharacters; ++i)
        longest += "ж";
    const TTextsFileReading reading = ReadTextsFile("[Texts]\nsGift200=" + longest + "\n");
    ASSERT_TRUE(reading.Texts) << reading.Error;
    EXPECT_EQ((*reading.Texts)[TTextId::Gift200], longest);
}

TEST(TextsFile, DecodingRefusesWhatIsNoText)
{
    EXPECT_EQ(DecodeIniText("\xFF"), std::nullopt);
    EXPECT_EQ(DecodeIniText("@ByteArray(x)"), std::nullopt);
    EXPECT_EQ(DecodeIniText("@Rect(1 2 3 4)"), std::nullopt);
    EXPECT_EQ(DecodeIniText("A\\0B"), std::nullopt);
    // EncodeIniText writes a text with a null this way; it is refused here all the same, like the
    // null escape on the line before.
    EXPECT_EQ(DecodeIniText("@String(a\\0\\x62)"), std::nullopt);
    // Two escapes that form a surrogate pair make one character; half a pair becomes U+FFFD and
    // does not refuse the text.
    EXPECT_EQ(DecodeIniText("\\xd83d\\xde00"), "😀");
    EXPECT_EQ(DecodeIniText("\\xd83d"), "\uFFFD");
    EXPECT_EQ(DecodeIniText("  a b  "), "a b");
    EXPECT_EQ(DecodeIniText("\" a b \""), " a b ");
    EXPECT_EQ(DecodeIniText("a \"b\", c; d"), "a \"b\", c; d");
    // The blank ends the hex digits, so \x2c is the comma; without it the b would count as one
    // more digit.
    EXPECT_EQ(DecodeIniText("a\\x2c b\\\\"), "a, b\\");
    // An unknown escape keeps its backslash in an unquoted value, but in a quoted one the
    // backslash and the character after it both vanish: dropping \М and \q leaves C:ария.
    EXPECT_EQ(DecodeIniText("C:\\Мария\\q"), "C:\\Мария\\q");
    EXPECT_EQ(DecodeIniText("\"C:\\Мария\\q\""), "C:ария");
    // A zero-width no-break space stays wherever it stands in a text, a part's start too.
    const std::string noBreak = "\xEF\xBB\xBF";
    EXPECT_EQ(DecodeIniText("a," + noBreak + "b"), "a," + noBreak + "b");
    EXPECT_EQ(DecodeIniText("\"a\",\"" + noBreak + "b\""), "a," + noBreak + "b");
}

} // namespace

namespace {

// The user's texts with two of her own edits.
TReportTexts twoEdits()
{
    TReportTexts texts = BuiltInReportTexts();
    texts[TTextId::GreetThou] = "Моё приветствие!\r\n";
    texts[TTextId::UseForOrders] = "Мой текст про заказы.\r\n";
    return texts;
}

TEST(TextsFile, LoadingKeepsWhatTheFileDoesNotName)
{
    struct Case {
        const char *what;
        std::string file;
        std::vector<std::pair<TTextId, std::string>> changed; // over twoEdits()
        std::string question;
        bool changesAnything = true;
    };
    const Case cases[] = {
        {"two other texts: the two edits stay",
         "[Texts]\nsGift200=Подарки: %PV4% %CUR%\nsHint200You=\n",
         {{TTextId::Gift200, "Подарки: %PV4% %CUR%"}, {TTextId::Hint200You, ""}},
         "Из файла будут взяты:\n"
         "• Совет дозаказать до 200 PV на «Вы»: станет пустым\n"
         "• Подарочные бонусы от 200 PV: «Подарки: %PV4% %CUR%»\n"
         "Остальные тексты останутся как есть."},
        {"a built-in text brings the edit back to it, and long texts are shortened",
         FormatTextsFile(BuiltInReportTexts())
                 .substr(0, FormatTextsFile(BuiltInReportTexts()).find("sPersonalThouFem")) +
             "sSomethingNew=из новой версии\n"
             "sGreetThouu=опечатка\n"
             "sGift500=Очень длинный текст о подарках, который в вопросе не поместится "
             "целиком,\\r\\nвторая строка\n",
         {{TTextId::GreetThou, std::string(sGreetThou)},
          {TTextId::Gift500, "Очень длинный текст о подарках, который в вопросе не поместится "
                             "целиком,\r\nвторая строка"}},
         "Из файла будут взяты:\n"
         "• Приветствие на «ты»: вернётся к исходному тексту\n"
         "• Подарочные бонусы от 500 PV: «Очень длинный текст о подарках, который в вопросе не "
         "помести…»\n"
         "Остальные тексты останутся как есть.\n"
         "\n"
         "В файле есть то, что не будет использовано:\n"
         "• строка 5: «sSomethingNew» — такого текста нет, строка не используется\n"
         "• строка 6: «sGreetThouu» — такого текста нет, строка не используется (может быть, "
         "«sGreetThou» — Приветствие на «ты»?)"},
        {"placeholders the text's section does not know",
         "[Texts]\nsGreetThou=Привет, %ИМЯ%! %PV9% %PV1% %ИМЯ%\nsUseForOrders=%CUR%\n",
         {{TTextId::GreetThou, "Привет, %ИМЯ%! %PV9% %PV1% %ИМЯ%"},
          {TTextId::UseForOrders, "%CUR%"}},
         "Из файла будут взяты:\n"
         "• Приветствие на «ты»: «Привет, %ИМЯ%! %PV9% %PV1% %ИМЯ%»\n"
         "• Как использовать бонусы: «%CUR%»\n"
         "Остальные тексты останутся как есть.\n"
         "\n"
         "В файле есть то, что не будет использовано:\n"
         "• Приветствие на «ты»: %ИМЯ%, %PV9% — этих подстановок в этом тексте нет, останется "
         "как написано\n"
         "• Как использовать бонусы: %CUR% — такой подстановки в этом тексте нет, останется как "
         "написано"},
        {"the same texts as the user's change nothing",
         "[Texts]\nsGreetThou=Моё приветствие!\\r\\n\nsgreetyou=x\n",
         {},
         "В файле те же тексты, что уже настроены: ничего не изменится.\n"
         "\n"
         "В файле есть то, что не будет использовано:\n"
         "• строка 3: «sgreetyou» — такого текста нет, строка не используется (может быть, "
         "«sGreetYou» — Приветствие на «Вы»?)",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TTextsFileLoad load = LoadTextsFile(twoEdits(), c.file);
        EXPECT_EQ(load.Error, "");
        TReportTexts expected = twoEdits();
        for (const auto &[id, text] : c.changed)
            expected[id] = text;
        for (const TTextId id : AllTextIds())
            EXPECT_EQ(load.Texts[id], expected[id]) << TextName(id);
        EXPECT_EQ(load.Question, c.question);
        EXPECT_EQ(load.ChangesAnything, c.changesAnything);
    }
}

TEST(TextsFile, LoadingListsTheFirstRemarksAndCountsTheRest)
{
    std::string file = "[Texts]\nsGift200=x\n";
    for (int i = 0; i < 300000; ++i)
        file += "sOld" + std::to_string(i) + "=x\n";
    const TTextsFileLoad load = LoadTextsFile(twoEdits(), file);
    EXPECT_TRUE(
        load.Question.ends_with("\n• строка 12: «sOld9» — такого текста нет, строка не используется"
                                "\n• ещё замечаний: 299990"))
        << load.Question;
}

TEST(TextsFile, LoadingARefusedFileSaysWhy)
{
    const TTextsFileLoad load = LoadTextsFile(twoEdits(), "[Texts]\nsGreetYou\n");
    EXPECT_EQ(load.Error, "Строка 2: ожидается строка вида «имя=текст».");
    // A refused file must not look like one with something to apply.
    EXPECT_FALSE(load.ChangesAnything);
}

} // namespace
