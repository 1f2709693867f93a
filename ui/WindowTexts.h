// Texts of the calculator window that both its construction and its handlers show.
#pragma once

#include <QString>

// The title of the calculator page; the settings page has none.
inline const QString sToolBarTitle = QStringLiteral("   Brimora: расчет бонусов за ЛО");

// Item 0 of the loyalty selector reads one of these two.
inline const QString sNoLoyalty = QStringLiteral("Не считать");
inline const QString sNoLoyaltyFrom200 = QStringLiteral("Нет для 200+ PV");
