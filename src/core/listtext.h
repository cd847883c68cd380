#pragma once

#include "shoppinglist.h"

#include <QLocale>
#include <QString>

// A market's open entries as plain text to paste into a messenger: the market's name and
// the total of these entries first, then one line per entry ("2 × Milch  1,29 €"), the marked ones first with
// a "!". Without prices (switched off in the settings) neither prices nor total show.
QString listAsText(const QString &markt, const MarketList &list, bool withPrices,
                   const QLocale &locale = QLocale());
