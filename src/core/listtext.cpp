/*
 * Turns a market's open entries into paste-ready text: listAsText collects pointers to the open
 * entries while summing their total, writes the header line, moves the urgent entries to the front
 * and hands each one to entryLine for its own line.
 */
#include "listtext.h"
#include "money.h"

#include <algorithm>

namespace {

QString entryLine(const Entry &entry, bool withPrices, const QLocale &locale)
{
    QString line;
    if (entry.urgent)
        line += QStringLiteral("! ");
    if (entry.menge)
        line += QString::number(*entry.menge) + QStringLiteral(" × ");
    line += entry.bezeichnung;
    const QString price = withPrices ? formatPrice(entry.preis, locale) : QString();
    // When formatPrice yields no text, the line carries neither a price nor the € sign.
    if (!price.isEmpty())
        line += QStringLiteral("  ") + price + QStringLiteral(" €");
    return line;
}

} // namespace

QString listAsText(const QString &markt, const MarketList &list, bool withPrices,
                   const QLocale &locale)
{
    // The total of what the text lists: the window's caption also counts the ticked-off
    // entries, which the reader of the text never sees.
    double total = 0;
    std::vector<const Entry *> entries;
    for (const Entry &entry : list.open) {
        entries.push_back(&entry);
        // An entry without a quantity adds nothing, whatever its price: no menge with preis 1.29
        // adds 0, while menge 2 with preis 1.29 adds 2.58.
        total += double(entry.menge.value_or(0)) * entry.preis;
    }
    QStringList lines;
    lines << (withPrices ? markt + QStringLiteral(" – Summe ") + locale.toString(total, 'f', 2)
                      + QStringLiteral(" €")
                         : markt);
    // The partition is stable, so the urgent entries and the others each keep the order of
    // list.open.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const Entry *entry) { return entry->urgent; });
    for (const Entry *entry : entries)
        lines << entryLine(*entry, withPrices, locale);
    if (entries.empty())
        lines << QStringLiteral("(keine offenen Einträge)");
    // The text always ends with a line break, even when it is only the header and the "no entries"
    // line.
    return lines.join(u'\n') + u'\n';
}
