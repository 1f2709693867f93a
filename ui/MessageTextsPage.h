// The page "Текст сообщения": the report texts listed by name, an editor for the chosen one
// with buttons that insert its placeholders, a preview of the whole report for the calculator's
// inputs, returning texts to the built-in ones, and sharing them through a file.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "Page.h"
#include "ReportTexts.h"

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TFlowLayout;
class TMessageTexts;

class TMessageTextsPage : public TPage
{
    Q_OBJECT

public:
    // The context's inputs are the calculator page's, which the preview and the placeholders'
    // values show.
    explicit TMessageTextsPage(const TPageContext &context, QWidget *parent = nullptr);

    // Brings the preview and the placeholders' values in step with the calculator's inputs.
    void Refresh() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildList();
    void buildEditor();
    void buildPreview();
    void buildButtons();

    TTextId chosenId() const;
    void choose();
    void showChosenText();
    void editorEdited();
    void textChanged(TTextId id);
    void markList(TTextId id);
    void markUnknownPlaceholders();
    void fillPlaceholderButtons();
    void orderTabs();
    void insertPlaceholder(const QString &word);
    void refreshPreview();

    void resetText();
    void resetAll();
    void exportTexts();
    void importTexts();
    void importFile(const QString &path);
    void undoLoad();
    void forgetLoad();
    QString askForFile(bool saving);

    TMessageTexts &texts;
    const std::function<ReportInputs()> inputs;
    const TFormatSettings format;
    // True while the page itself puts a text into the editor, which is no edit of the user's.
    bool showing = false;
    // The texts as they were before the last load of a file, while it can still be undone.
    std::optional<TReportTexts> textsBeforeLoad;
    // Where the file dialogs open: the user's documents at first, then where she last was.
    QString fileFolder;

    QListWidget *lstTexts;
    QPlainTextEdit *edtText;
    QLabel *lblUnknown; // the placeholders of the text its section does not know
    QLabel *lblTooLong; // shown when an edit would make the text longer than it may be
    QWidget *pnlPlaceholders;
    TFlowLayout *placeholderButtons;
    QLabel *lblNoPlaceholders;
    QPushButton *btnResetText;
    QLabel *lblPreview;
    QPlainTextEdit *mPreview;
    QPushButton *btnResetAll;
    QPushButton *btnExport;
    QPushButton *btnImport;
    QPushButton *btnUndoLoad;
};
