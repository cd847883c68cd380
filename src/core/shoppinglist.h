#pragma once

#include "itemmemory.h"
#include "store.h"
#include "undohistory.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One entry of a market's list as the store holds it.
struct Entry
{
    qlonglong nr = 0;
    std::optional<qlonglong> menge; // empty when the store holds no quantity
    bool urgent = false; // marked
    QString bezeichnung;
    double preis = 0;
};

// What the user typed for a new entry, its numbers already checked.
struct NewEntry
{
    qlonglong menge = 1;
    QString artikel;
    double preis = 0;
    bool urgent = false;
};

// How the server sums up a market's list and the markets at one moment: a change by
// another device shows as a different marker. Unknown on the local file, which only this
// program uses.
struct ChangeMarker
{
    QString list;
    QString markets;
    QDateTime at; // the server's clock when it was read
    int connection = 0; // the store's server connection it was read on
    bool known() const { return !list.isEmpty(); }
    // The same data; when it was read does not count.
    bool operator==(const ChangeMarker &other) const
    {
        return list == other.list && markets == other.markets;
    }
};

// The list of one market as the window shows it.
struct MarketList
{
    std::vector<Entry> open; // the entries not ticked off, in stored order (by nr)
    double total = 0; // quantity × price of every entry, ticked-off ones included
    ChangeMarker marker; // read in the same transaction as the entries
};

// The list the user saw when giving a command that rewrites it.
struct SeenList
{
    QString markt;
    ChangeMarker marker;
};

// Another device changed the list since the user saw it: the command changed nothing.
class ListChangedError : public StoreError
{
public:
    ListChangedError()
        : StoreError(QStringLiteral("Die Liste wurde inzwischen auf einem anderen Gerät "
                                    "geändert. Sie wird neu angezeigt; bitte noch einmal "
                                    "versuchen."))
    { }
};

enum class SortOrder {
    Alphabetical, // by item name
    MarkedFirst, // marked entries first, each group by item name
};

// Every statement on the entries of the lists (table tabListe), on the active store.
// Entries are addressed by their nr, markets by their name; values are bound, never
// written into a statement. Commands of several statements are one transaction each.
class ShoppingList
{
public:
    explicit ShoppingList(Store &store)
        : m_store(store)
    { }

    MarketList read(const QString &markt);
    // The marker of markt's list and of the markets now (server only).
    ChangeMarker changeMarker(const QString &markt);
    // The new marker when markt's list or the markets changed since seen was read; nothing
    // when they did not (then seen counts as read now). Asks first when the server last
    // wrote the two tables, which costs next to nothing; the marker itself, which reads
    // every row of the list, only when that was not before seen was read.
    std::optional<ChangeMarker> changes(ChangeMarker &seen, const QString &markt);

    // Every item name used in any market, ticked-off entries included, with what the
    // suggestions for a new entry in markt rank and fill by; one query.
    ItemMemory itemMemory(const QString &markt);

    // The new entry is open; the local file numbers it largest nr + 1, the server by
    // its auto-increment. Returns its nr.
    qlonglong add(const QString &markt, const NewEntry &entry);
    // Changes the entry only while it is still an open entry of markt's list; returns
    // false, changing nothing, when it was deleted, ticked off or moved away meanwhile.
    bool change(qlonglong nr, const QString &markt, qlonglong menge, const QString &artikel,
                double preis);
    void remove(qlonglong nr);
    void tickOff(qlonglong nr);
    // Marks an unmarked entry and unmarks a marked one.
    void toggleMark(qlonglong nr);
    void moveToMarket(qlonglong nr, const QString &markt);
    // Moves the open entry fromNr of markt to the place of the open entry toNr: the
    // numbers stay where they are, the contents (quantity, name, mark, price) of the
    // open entries between the two shift by one place. Returns false, changing nothing,
    // when either is no open entry of markt (any more) or both are the same.
    // The commands that rewrite a list take the list as the user saw it (seen): on the
    // server they refuse with ListChangedError, inside their transaction and before
    // writing anything, when another device changed it since.
    bool moveWithinList(const QString &markt, qlonglong fromNr, qlonglong toNr,
                        const SeenList *seen = nullptr);

    void empty(const QString &markt, const SeenList *seen = nullptr);
    void removePrices(const QString &markt);
    // Stores the market's entries anew in the given order: new numbers behind the largest
    // one, every entry open again, quantity, name, mark and price (to two decimals) kept.
    // Returns whether there was any entry to sort.
    bool sort(const QString &markt, SortOrder order, const SeenList *seen = nullptr);

    void markAll(const QString &markt);
    void unmarkAll(const QString &markt);
    void deleteMarked(const QString &markt, const SeenList *seen = nullptr);
    // Opens the market's ticked-off entries again.
    void restoreDone(const QString &markt);
    // Moves the marked entries of every market to markt and unmarks them.
    void moveMarked(const QString &markt, const SeenList *seen = nullptr);

private:
    // A WHERE condition and the values it binds.
    struct Condition
    {
        QString sql;
        QVariantList values;
    };
    // The entries of markt's list: its exact name on both stores.
    Condition inMarket(const QString &markt) const;
    bool isListed(qlonglong nr, const QString &markt);
    // One fixed assignment (no values) to every entry of markt, recorded as text.
    void setInMarket(const QString &assignment, const QString &markt, const QString &text);
    // One statement on the entry nr, recorded; text says what it did from the row before.
    void onEntry(qlonglong nr, const QString &sql, const QVariantList &values,
                 const std::function<QString(const StepRecorder &)> &text,
                 bool removedOrMoved = false);
    // Deletes the entries matching where, recorded.
    void deleteWhere(const QString &where, const QVariantList &values, const SeenList *seen);
    // Throws ListChangedError when the list seen has changed since (server only).
    void verify(const SeenList *seen);

    Store &m_store;
};
