// Texts of the calculator window that both its construction and its handlers show.
#pragma once

// The texts the web page shows too, and the settings' keys, defaults and limits, from the shared
// table (shared/Texts.json and shared/Settings.json). Among them sToolBarTitle, the calculator
// page's title (the settings page has none); sNoLoyalty and sNoLoyaltyFrom200, one of which item 0
// of the loyalty selector reads; LoyaltyTiers, its items 1 to 4; SubscriptionPageUrl;
// FieldMaxLength, the characters each text field holds; SlideDuration, the page slide's time;
// PageOrder, the pages (by object name) in the order they stand side by side, and PageBefore,
// the page the way back from each leads to.
#include "SharedTexts.h"

#include <QString>

// Shown on the settings page while the settings cannot be saved; each title update tries again.
inline const QString sSaveFailureNotice =
    QStringLiteral("Настройки не удаётся сохранить. Программа пробует снова.");
// The first line of the box that tells of a failed save, and its last, after what to do.
inline const QString sSaveFailure = QStringLiteral("Не удалось сохранить настройки");
inline const QString sSavedOnceItWorks =
    QStringLiteral("Программа сохранит настройки сама, как только это станет возможно.");
// The box and the notice when the settings file holds something that is no settings file. The
// fields show what they showed before, or the defaults when the file was unreadable at start.
inline const QString sUnreadableSettings =
    QStringLiteral("Файл настроек не читается как настройки. Программа не меняет его, пока вы "
                   "не разрешите заменить его, и до тех пор не сохраняет настройки, которые "
                   "показывает.");
inline const QString sUnreadableSettingsNotice =
    QStringLiteral("Файл настроек не читается, настройки не сохраняются.");
// The notice's link back to the question whether to replace the file.
inline const QString sReplaceSettingsFileLink = QStringLiteral("Заменить файл настроек…");
inline const QString sReplaceSettingsFile = QStringLiteral("Заменить файл настроек");
inline const QString sKeepSettingsFile = QStringLiteral("Оставить как есть");
inline const QString sCloseWithoutSaving =
    QStringLiteral("Закрыть программу без сохранения настроек?");
inline const QString sYes = QStringLiteral("Да");
inline const QString sNo = QStringLiteral("Нет");
