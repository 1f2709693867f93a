// Filling a text's placeholders with one report's figures, for the report's assembly.
#pragma once

#include "ReportFigures.h"
#include "ReportTexts.h"

#include <string>
#include <string_view>

// The text with its section's placeholders filled in, each wherever it stands, one after the
// other in their declared order; the currency, last in every section, so goes in verbatim.
// Appended to the report rather than returned, as a report is made of several texts.
void AppendWithPlaceholdersFilled(std::string &report, std::string_view text, TTextId id,
                                  const TReportFigures &figures);
