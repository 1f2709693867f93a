// A page the window builds when it is first opened: what every such page gets from the window,
// what the window asks of it, and its row in the shared page table (shared/Pages.json), from
// which the window makes the button that opens it and finds its place and its way back.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"

#include <QString>
#include <QWidget>

#include <functional>

class TMessageTexts;

struct TPageContext {
    // The report texts with the user's edits, which the window stores.
    TMessageTexts &Texts;
    // The calculator's inputs with the money settings, whenever the page needs them.
    std::function<ReportInputs()> Inputs;
    const TFormatSettings &Format;
};

class TPage : public QWidget
{
public:
    using QWidget::QWidget;

    // Brings the page in step with the calculator's inputs and the money settings.
    virtual void Refresh() = 0;
    // A file dropped on the window; only the page whose row takes files is given one.
    virtual void OpenFile(const QString &path) { static_cast<void>(path); }
};

// A tool button in the title bar, shown with the page it is on, or a link on that page.
enum class TButtonLook { None, Bar, Link };

struct TPageButton {
    QString Name; // the button's object name
    QString Text;
    QString Hint;
    TButtonLook Look = TButtonLook::None;
};

struct TPageRow {
    QString Page;   // the page's object name
    QString Title;  // its caption, for the title action and screen readers
    QString Before; // the page its button is on, and where its way back leads; "" for none
    // Builds the page; null for the pages the window builds itself.
    TPage *(*New)(const TPageContext &context, QWidget *parent) = nullptr;
    bool TakesFiles = false;
    TPageButton Button;
};
