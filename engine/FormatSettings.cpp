// The process-wide regional number symbols.
#include "FormatSettings.h"

#include <utility>

namespace {
// One function-local object, built with the default symbols on first use, backs both functions;
// FormatSettings returns a reference to it, so a later SetFormatSettings shows through that
// reference.
TFormatSettings &processSettings()
{
    static TFormatSettings settings;
    return settings;
}
} // namespace

void SetFormatSettings(TFormatSettings settings)
{
    processSettings() = std::move(settings);
}

const TFormatSettings &FormatSettings()
{
    return processSettings();
}
