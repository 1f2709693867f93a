// Reads the user's regional number symbols for the engine at start-up.
#include "RegionalFormat.h"

namespace {
// One character, never half of a surrogate pair.
std::string firstCharacter(const QString &symbol)
{
    if (symbol.isEmpty())
        return {};
    const int length = symbol.at(0).isHighSurrogate() && symbol.size() > 1 ? 2 : 1;
    return symbol.left(length).toStdString();
}

bool knownLocale(const QLocale &locale, const QString &name)
{
    return locale.language() != QLocale::C || name == QLatin1String("C") ||
           name == QLatin1String("POSIX");
}
} // namespace

TFormatSettings RegionalFormat(const QLocale &locale)
{
    return RegionalFormat(locale.decimalPoint(), locale.groupSeparator());
}

TFormatSettings RegionalFormat(const QString &decimalPoint, const QString &groupSeparator)
{
    TFormatSettings settings;
    const std::string decimal = firstCharacter(decimalPoint);
    if (!decimal.empty())
        settings.DecimalSeparator = decimal;
    // An empty grouping symbol means the format groups no digits.
    settings.ThousandSeparator = firstCharacter(groupSeparator);
    return settings;
}

std::optional<TFormatSettings> NamedRegionalFormat(const std::optional<std::string> &localeName)
{
    if (!localeName)
        return RegionalFormat(QLocale::system());
    const QString name = QString::fromStdString(*localeName);
    const QLocale locale(name);
    if (!knownLocale(locale, name))
        return std::nullopt;
    return RegionalFormat(locale);
}
