// Texts of the calculator window that both its construction and its handlers show.
#pragma once

#include <QString>

// The title of the calculator page; the settings page has none.
inline const QString sToolBarTitle = QStringLiteral("   Brimora: расчет бонусов за ЛО");

// Item 0 of the loyalty selector reads one of these two.
inline const QString sNoLoyalty = QStringLiteral("Не считать");
inline const QString sNoLoyaltyFrom200 = QStringLiteral("Нет для 200+ PV");

// Shown on the settings page while the settings cannot be saved; each title update tries again.
inline const QString sSaveFailureNotice =
    QStringLiteral("Настройки не удаётся сохранить. Программа пробует снова.");
// The first line of the box that tells of a failed save.
inline const QString sSaveFailure = QStringLiteral("Не удалось сохранить настройки");
// The box and the notice when the settings file holds something that is no settings file.
inline const QString sUnreadableSettings =
    QStringLiteral("Файл настроек не читается как настройки. Программа работает с настройками "
                   "по умолчанию и не меняет файл, пока вы не разрешите заменить его.");
inline const QString sUnreadableSettingsNotice =
    QStringLiteral("Файл настроек не читается, настройки не сохраняются.");
inline const QString sReplaceSettingsFile = QStringLiteral("Заменить файл настроек");
inline const QString sKeepSettingsFile = QStringLiteral("Оставить как есть");
inline const QString sCloseWithoutSaving =
    QStringLiteral("Закрыть программу без сохранения настроек?");

// How many characters a money setting's field holds: more than any text a person stores.
constexpr int MoneySettingMaxLength = 1000000;
