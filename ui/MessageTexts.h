// The report texts as this window uses them: the built-in ones with the user's edits, loaded
// from the preferences store at start and stored edit by edit.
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

signals:
    // A text changed.
    void Changed(TTextId id);

private:
    void set(TTextId id, std::string text);

    TReportTexts texts;
    std::array<bool, ReportTextCount> unsaved{};
    // Stored but not used: too long, or no text. Kept as it is until the text is set.
    std::array<bool, ReportTextCount> unreadable{};
    const std::unique_ptr<TTextSettingsStore> store;
};
