// The settings store in the registry (run under wine): a save writes only the values edited, every
// other value, whatever its type, and every other key stay byte for byte; edited texts are REG_SZ
// values holding their line breaks as they are; removal takes only the value.
#include "MoneySettings.h"
#include "TextSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include <windows.h>

// Failed checks show texts as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Prints currency, unit price and gift price in that order, so a failed check of the first test's
// settings reads {руб, 42, 42}.
std::ostream &operator<<(std::ostream &out, const TMoneySettings &settings)
{
    return out << '{' << settings[CurrencyKey].toStdString() << ", "
               << settings[UnitPriceKey].toStdString() << ", "
               << settings[GiftPriceKey].toStdString() << '}';
}

namespace {

const std::wstring applicationKey = L"Software\\" BRIMORA_APPLICATION_PATH;
// This and textsKey are built from applicationKey and must stay below it: objects of one source
// file are initialised in the order they are defined.
const std::wstring generalKey = applicationKey + L"\\General";
const std::wstring textsKey = applicationKey + L"\\Texts";

// A value as the registry holds it: its type and its bytes.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    // Compares the type as well as the bytes, so a value rewritten with equal bytes under another
    // type counts as changed.
    friend bool operator==(const RawValue &, const RawValue &) = default;
};

std::ostream &operator<<(std::ostream &out, const RawValue &value)
{
    out << "type " << value.type << ", " << value.bytes.size() << " bytes:";
    // BYTE is a character type and would print as a raw character without the int: a REG_DWORD of
    // 7 prints as "type 4, 4 bytes: 7 0 0 0".
    for (const BYTE byte : value.bytes)
        out << ' ' << int(byte);
    return out;
}

// Read with RegQueryValueExW, which gives the bytes as stored, a missing null included.
std::optional<RawValue> ReadRaw(const std::wstring &key, const wchar_t *name)
{
    HKEY handle = nullptr;
    // A missing key gives nothing, just as a missing value does below, so the tests can compare
    // with std::nullopt for both.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // Without a buffer the call only reports the type and the size; the second call fetches the
    // bytes.
    LSTATUS status = RegQueryValueExW(handle, name, nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.bytes.resize(size);
        status = RegQueryValueExW(handle, name, nullptr, &value.type, value.bytes.data(), &size);
        // Cuts the buffer to what the second call reports, in case the value became shorter
        // between the two.
        value.bytes.resize(size);
    }
    // Closed before the status is looked at, so a failed query does not leave the key open.
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper, and the
// calling test goes on.
void WriteRaw(const std::wstring &key, const wchar_t *name, DWORD type,
              const std::vector<BYTE> &bytes)
{
    HKEY handle = nullptr;
    // Opens the key if it exists and otherwise creates it with its missing parents, so a test can
    // store below a key that SetUp has just removed.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // Stores exactly the bytes given; a text must bring its own terminating null, which TextBytes
    // adds.
    ASSERT_EQ(RegSetValueExW(handle, name, 0, type, bytes.data(), DWORD(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// The bytes of a REG_SZ holding `text`, with its terminating null.
std::vector<BYTE> TextBytes(const QString &text)
{
    const auto *const data = reinterpret_cast<const BYTE *>(text.utf16());
    // utf16() ends in a null, and the + 1 takes it along: "42" gives (2 + 1) * 2 = 6 bytes, 52 0
    // 50 0 0 0.
    return std::vector<BYTE>(data, data + (text.size() + 1) * sizeof(char16_t));
}

// Each test starts without the program's key, and leaves none behind.
class RegistryStore : public testing::Test
{
protected:
    // Also clears what an interrupted run left. The result is ignored because the key is usually
    // missing here. The current user's own settings of the program go with it.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, applicationKey.c_str()); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, applicationKey.c_str()); }
};

TEST_F(RegistryStore, ASaveWritesOnlyTheEditedValueAndLeavesEveryOtherValueAndKey)
{
    struct Other {
        std::wstring key;
        const wchar_t *name;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // Values a careless save could disturb: a text that looks like the byte array notation of
    // QSettings, types other than text, and a subkey named UE beside the value UE. The four bytes
    // 7 0 0 0 are the number 7, lowest byte first.
    const std::vector<Other> others = {
        {generalKey, L"Currency", REG_SZ, TextBytes("руб")},
        {generalKey, L"GFT", REG_SZ, TextBytes("42")},
        {generalKey, L"UE", REG_SZ, TextBytes("42")},
        {generalKey, L"Note", REG_SZ, TextBytes("@ByteArray(не трогать)\r\nвторая строка")},
        {generalKey, L"Count", REG_DWORD, {7, 0, 0, 0}},
        {generalKey, L"Blob", REG_BINARY, {0, 1, 2, 0xff}},
        {generalKey, L"Path", REG_EXPAND_SZ, TextBytes("%APPDATA%\\x")},
        {generalKey, L"List", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
        {generalKey + L"\\UE", L"Inner", REG_SZ, TextBytes("подраздел")},
        {applicationKey + L"\\Other", L"Kept", REG_SZ, TextBytes("1")},
    };
    // Holds what the registry returned before the save, so the later comparison is between two
    // reads made the same way.
    std::vector<std::optional<RawValue>> before;
    for (const Other &other : others) {
        WriteRaw(other.key, other.name, other.type, other.bytes);
        before.push_back(ReadRaw(other.key, other.name));
        // Stops the test if the value was not stored; otherwise two missing values would compare
        // as equal later.
        ASSERT_TRUE(before.back().has_value());
    }

    TMoneySettingsStore store;
    TMoneySettings shown = store.Load();
    EXPECT_EQ(shown, (TMoneySettings{"руб", "42", "42"}));
    // Makes the loaded settings the state that Save compares with, so the unit price changed next
    // is the only edit.
    store.TakeAsStored(shown);
    shown[UnitPriceKey] = QStringLiteral("5");
    ASSERT_EQ(store.Save(shown), std::nullopt);

    EXPECT_EQ(ReadRaw(generalKey, L"UE"), (RawValue{REG_SZ, TextBytes("5")}));
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Other &other = others[i];
        // Skips only the edited value. The key is compared too, and the name becomes a wstring so
        // that characters are compared, not pointers.
        if (other.key == generalKey && std::wstring(other.name) == L"UE")
            continue;
        SCOPED_TRACE(QString::fromStdWString(other.key + L"\\" + other.name).toStdString());
        EXPECT_EQ(ReadRaw(other.key, other.name), before[i]);
    }
}

TEST_F(RegistryStore, AValueOfAnotherTypeShowsTheDefaultAndStaysUntilItsFieldIsEdited)
{
    WriteRaw(generalKey, L"UE", REG_BINARY, {1, 2});
    WriteRaw(generalKey, L"Currency", REG_DWORD, {5, 0, 0, 0});
    TMoneySettingsStore store;
    TMoneySettings shown = store.Load();
    EXPECT_EQ(shown, TMoneySettings());
    // In the order currency, unit price, gift price. The gift price is missing, not of a wrong
    // type, so its flag stays false.
    EXPECT_EQ(store.StoredAsNoText(), (std::array<bool, 3>{true, true, false}))
        << "the window tells of both";
    store.TakeAsStored(shown);
    ASSERT_EQ(store.Save(shown), std::nullopt);
    // Nothing was edited, so the defaults shown must not replace the two values that could not be
    // read.
    EXPECT_EQ(ReadRaw(generalKey, L"UE"), (RawValue{REG_BINARY, {1, 2}}));
    EXPECT_EQ(ReadRaw(generalKey, L"Currency"), (RawValue{REG_DWORD, {5, 0, 0, 0}}));
    EXPECT_EQ(ReadRaw(generalKey, L"GFT"), (RawValue{REG_SZ, TextBytes("42")}))
        << "a missing value is written";

    shown[UnitPriceKey] = QStringLiteral("6");
    ASSERT_EQ(store.Save(shown), std::nullopt);
    // The edit changes the type along with the bytes, from REG_BINARY to REG_SZ, while the
    // unedited currency keeps its number.
    EXPECT_EQ(ReadRaw(generalKey, L"UE"), (RawValue{REG_SZ, TextBytes("6")}));
    EXPECT_EQ(ReadRaw(generalKey, L"Currency"), (RawValue{REG_DWORD, {5, 0, 0, 0}}));
}

TEST_F(RegistryStore, EditedTextsAreREG_SZWithTheirLineBreaksAndComeBackVerbatim)
{
    const QString greeting = QStringLiteral("Привет, %s!\r\nРад тебя видеть.\r\n");
    // Begins like the notation QSettings uses for variants and holds a doubled @, its escape. A
    // store going through that notation could change such a text.
    const QString marked = QStringLiteral("@Variant(не разметка)\r\n@@ и \"кавычки\"");
    TTextSettingsStore store;
    ASSERT_EQ(store.Save({{"sGreetYou", greeting}, {"sGift200", marked}}), std::nullopt);
    EXPECT_EQ(ReadRaw(textsKey, L"sGreetYou"), (RawValue{REG_SZ, TextBytes(greeting)}));
    EXPECT_EQ(ReadRaw(textsKey, L"sGift200"), (RawValue{REG_SZ, TextBytes(marked)}));

    // Written past the store, as another program might: a bare line feed and an @ at the start
    // have to come back unchanged.
    WriteRaw(textsKey, L"sGift500", REG_SZ, TextBytes("@ByteArray(x)\nпо-своему"));
    // Must load as the literal %USERNAME%, with the variable not expanded.
    WriteRaw(textsKey, L"sBelow25", REG_EXPAND_SZ, TextBytes("%USERNAME%"));
    const TStoredTexts loaded = store.Load({"sGreetYou", "sGift200", "sGift500", "sBelow25"});
    EXPECT_EQ(loaded.Texts, (std::map<QString, QString>{{"sGreetYou", greeting},
                                                        {"sGift200", marked},
                                                        {"sGift500", "@ByteArray(x)\nпо-своему"},
                                                        {"sBelow25", "%USERNAME%"}}));
    EXPECT_TRUE(loaded.Notices.isEmpty());
}

TEST_F(RegistryStore, RemovingATextTakesOnlyItsValue)
{
    TTextSettingsStore store;
    ASSERT_EQ(store.Save({{"sGreetYou", "a"}, {"sGift200", "b"}}), std::nullopt);
    // A subkey with the same name as the value to remove. A removal that treats the name as a
    // group, as QSettings::remove does, would take this too.
    WriteRaw(textsKey + L"\\sGreetYou", L"Inner", REG_SZ, TextBytes("подраздел того же имени"));
    WriteRaw(textsKey, L"Other", REG_DWORD, {1, 0, 0, 0});

    // An entry without a text asks for removal. sBelow25 was never stored, and removing it still
    // counts as success.
    ASSERT_EQ(store.Save({{"sGreetYou", std::nullopt}, {"sBelow25", std::nullopt}}), std::nullopt);
    EXPECT_EQ(ReadRaw(textsKey, L"sGreetYou"), std::nullopt);
    EXPECT_EQ(ReadRaw(textsKey, L"sGift200"), (RawValue{REG_SZ, TextBytes("b")}));
    EXPECT_EQ(ReadRaw(textsKey, L"Other"), (RawValue{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(ReadRaw(textsKey + L"\\sGreetYou", L"Inner"),
              (RawValue{REG_SZ, TextBytes("подраздел того же имени")}));
    EXPECT_EQ(ReadRaw(textsKey, L"sBelow25"), std::nullopt);
}

// A key that cannot be created: the failure names the key and says why in Russian.
TEST_F(RegistryStore, AKeyThatCannotBeWrittenFailsWithARussianReason)
{
    // A volatile key, gone at the next logon, cannot hold a lasting subkey.
    HKEY handle = nullptr;
    // SetUp has deleted the key, which matters here: the volatile option has no effect on a key
    // that already exists.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, applicationKey.c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // Closing the handle does not remove the key; it stays volatile for the save below, until
    // TearDown deletes it.
    RegCloseKey(handle);

    const std::optional<TStoreFailure> failure = TTextSettingsStore().Save({{"sGreetYou", "a"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Error, "Failed to create key Texts");
    EXPECT_EQ(failure->Location,
              QStringLiteral("HKEY_CURRENT_USER\\Software\\" BRIMORA_APPLICATION_PATH "\\Texts"));
    EXPECT_EQ(failure->Reason,
              QStringLiteral("раздел реестра, который не сохраняется, не может содержать "
                             "сохраняемый раздел"));
    // Names the program's key, not Texts: the volatile parent is what prevents the subkey, so that
    // is the one to delete.
    EXPECT_EQ(failure->Advice,
              QStringLiteral("Удалите раздел HKEY_CURRENT_USER\\Software\\" BRIMORA_APPLICATION_PATH
                             " в редакторе реестра: программа создаст его заново."));
}

} // namespace
