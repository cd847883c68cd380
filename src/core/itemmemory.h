#pragma once

#include <QString>

#include <optional>
#include <vector>

// One item name as the store has used it, with what the suggestions rank and fill by.
struct UsedItem
{
    QString name;
    qlonglong uses = 0; // entries under this name, in any market, ticked-off ones included
    qlonglong lastNr = 0; // its newest entry anywhere
    qlonglong hereNr = 0; // its newest entry in the chosen market, 0 when it never was there
    bool openHere = false; // an open entry of the chosen market has exactly this name
    // Of its newest entry in the chosen market, or anywhere when it never was there.
    std::optional<qlonglong> menge;
    double preis = 0;
};

// A name offered while the user types a new entry.
struct Suggestion
{
    QString name;
    std::optional<qlonglong> menge; // the quantity last used for it
    double preis = 0; // the price last used for it in the chosen market, 0 for none
    bool inList = false; // the duplicate test would refuse it: already open in the list
};

// The item names used before, read once when the entry panel opens, and the suggestions
// for what the user has typed so far. Names that differ only in case count as one (the
// newest spelling is shown). Best first: names used in the chosen market, then the ones
// used more often, then the ones used more recently.
class ItemMemory
{
public:
    ItemMemory() = default;
    explicit ItemMemory(std::vector<UsedItem> used);

    // Up to limit names with a word that starts with typed (case and umlaut case
    // ignored): "milch" finds "H-Milch" and "Milchreis", not "Vollmilch". Nothing for a
    // blank text.
    std::vector<Suggestion> suggest(const QString &typed, int limit = 8) const;
    size_t size() const { return m_items.size(); }

private:
    struct Item
    {
        Suggestion suggestion;
        QString folded; // the name case-folded, for matching
        std::vector<int> wordStarts; // where its words start in folded
    };
    std::vector<Item> m_items; // best first
};

// The key under which the entry panel's duplicate test compares item names.
QString itemNameKey(const QString &name);
