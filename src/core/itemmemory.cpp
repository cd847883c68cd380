#include "itemmemory.h"
#include "textutil.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

QString itemNameKey(const QString &name)
{
    return trimBlanks(upperAscii(name));
}

ItemMemory::ItemMemory(std::vector<UsedItem> used)
{
    // The duplicate test refuses a name whose key an open entry of the list has.
    QSet<QString> openKeys;
    for (const UsedItem &item : used) {
        if (item.openHere)
            openKeys.insert(itemNameKey(item.name));
    }

    // Spellings of one name merge: their uses add up; the newest spelling is shown, and
    // the quantity and price of the newest entry in the chosen market (else anywhere) are
    // offered.
    struct Merged
    {
        QString name;
        qlonglong uses = 0;
        qlonglong lastNr = 0;
        qlonglong hereNr = 0;
        std::optional<qlonglong> menge;
        double preis = 0;
        qlonglong fillNr = -1; // the entry menge and preis come from
    };
    QHash<QString, size_t> byKey;
    std::vector<Merged> merged;
    for (const UsedItem &item : used) {
        const QString name = trimBlanks(item.name);
        if (name.isEmpty())
            continue;
        const QString key = name.toCaseFolded();
        auto at = byKey.constFind(key);
        if (at == byKey.constEnd()) {
            at = byKey.insert(key, merged.size());
            merged.push_back({});
        }
        Merged &m = merged[*at];
        m.uses += item.uses;
        if (item.lastNr >= m.lastNr) {
            m.lastNr = item.lastNr;
            m.name = name;
        }
        const qlonglong fillNr = item.hereNr > 0 ? item.hereNr : item.lastNr;
        const bool fillHere = item.hereNr > 0;
        if (m.fillNr < 0 || (fillHere && m.hereNr == 0)
            || (fillHere == (m.hereNr > 0) && fillNr > m.fillNr)) {
            m.fillNr = fillNr;
            m.menge = item.menge;
            m.preis = fillHere ? item.preis : 0;
        }
        m.hereNr = std::max(m.hereNr, item.hereNr);
    }

    std::sort(merged.begin(), merged.end(), [](const Merged &a, const Merged &b) {
        if ((a.hereNr > 0) != (b.hereNr > 0))
            return a.hereNr > 0;
        if (a.uses != b.uses)
            return a.uses > b.uses;
        return a.lastNr > b.lastNr;
    });

    m_items.reserve(merged.size());
    for (const Merged &m : merged) {
        Item item;
        item.suggestion.name = m.name;
        item.suggestion.menge = m.menge;
        item.suggestion.preis = m.preis;
        item.suggestion.inList = openKeys.contains(itemNameKey(m.name));
        item.folded = m.name.toCaseFolded();
        for (int i = 0; i < item.folded.size(); ++i) {
            if (isWordChar(item.folded.at(i)) && (i == 0 || !isWordChar(item.folded.at(i - 1))))
                item.wordStarts.push_back(i);
        }
        m_items.push_back(std::move(item));
    }
}

std::vector<Suggestion> ItemMemory::suggest(const QString &typed, int limit) const
{
    std::vector<Suggestion> found;
    const QString wanted = trimBlanks(typed).toCaseFolded();
    if (wanted.isEmpty() || limit <= 0)
        return found;
    // A text that begins with a sign or a space ("-milch") starts where a word may not:
    // then any place counts that the text itself begins like.
    const bool fromWordStart = isWordChar(wanted.at(0));
    for (const Item &item : m_items) {
        bool match = false;
        if (fromWordStart) {
            for (int start : item.wordStarts) {
                if (start + wanted.size() > item.folded.size())
                    break;
                if (QStringView(item.folded).mid(start, wanted.size()) == wanted) {
                    match = true;
                    break;
                }
            }
        } else {
            match = item.folded.contains(wanted);
        }
        if (match) {
            found.push_back(item.suggestion);
            if (int(found.size()) == limit)
                break;
        }
    }
    return found;
}
