// The report texts as this window uses them: the built-in ones with the user's edits, loaded
// from the preferences store at start, stored edit by edit, and taken up again where another copy
// of the program stored texts meanwhile.
#pragma once

#include "Preferences.h"
#include "ReportTexts.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class TTextSettingsStore;

class TMessageTexts : public QObject
{
    Q_OBJECT

public:
    explicit TMessageTexts(QObject *parent = nullptr);
    ~TMessageTexts() override;

    // Takes the texts the store holds in the place of the built-in ones. What the store holds
    // but cannot be used is left there and told in the notices returned, in Russian.
    QStringList Load();

    const TReportTexts &Texts() const { return texts; }
    QString Text(TTextId id) const;
    // Whether the text differs from the built-in one.
    bool Edited(TTextId id) const;
    int EditedCount() const;
    // What ReturnAll would change: the edited texts, and the stored values Load could not use.
    int ToReturnCount() const;
    // Every text back to the built-in one, and every stored value Load could not use removed by
    // the next Save.
    void ReturnAll();

    // A new text, stored by the next Save; nothing happens when it is the text already there.
    void SetText(TTextId id, const QString &text);
    void SetTexts(const TReportTexts &newTexts);

    // Stores the texts set since the last save that succeeded: an edited text under its name,
    // a text returned to the built-in one by removing its value; touches nothing when none was
    // set. On failure returns why and keeps them for the next save.
    [[nodiscard]] std::optional<TStoreFailure> Save();

    // Takes up what another copy of the program stored: each text with no edit here waiting for
    // a save becomes the stored one. Texts edited here wait and go with the next save, so of two
    // copies editing one text the later save is kept by both.
    void TakeUpStored();

signals:
    // A text changed, here or by taking up another copy's.
    void Changed(TTextId id);
    // A text edited in this window was replaced by another copy's later edit of it.
    void ReplacedByAnotherCopy(TTextId id);

private:
    void set(TTextId id, std::string text);
    static QStringList names();

    TReportTexts texts;
    std::array<bool, ReportTextCount> unsaved{};
    // Stored but not used: too long, or no text. Kept as it is until the text is set.
    std::array<bool, ReportTextCount> unreadable{};
    // Texts the user edited in this window since they were last taken from the store.
    std::array<bool, ReportTextCount> editedHere{};
    const std::unique_ptr<TTextSettingsStore> store;
};
