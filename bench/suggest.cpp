// palunka-bench suggest: the suggestions while typing with 100,000 entries in the store, on
// both stores. Each keystroke asks the item memory read when the entry panel opens; it is
// timed against a bare "SELECT … LIKE … LIMIT 8" of the same prefix on the same store.
// Reading the memory when the panel opens is timed against a bare walk of the store's own
// grouping of the names.
#include "TForm1.h"
#include "bench.h"
#include "fixture.h"
#include "globals.h"
#include "shoppinglist.h"


namespace bench {

namespace {

void measure(Report &report, const std::optional<Server> &server)
{
    WindowFixture fixture(server);
    if (!fixture.ready(report))
        return;
    const QString storeName = fixture.storeName();
    Store &store = fixture.form().store;
    const int entries = 100000;
    bulkLoad(store, householdEntries(entries));
    ShoppingList list(store);
    const QString market = QStringLiteral("Markt 3");
    const int runs = 21;

    const auto [load, grouping] = paired(
        runs,
        [&] {
            QElapsedTimer timer;
            timer.start();
            const ItemMemory memory = list.itemMemory(market);
            return msSince(timer);
        },
        [&] {
            QElapsedTimer timer;
            timer.start();
            bareWalk(store, QStringLiteral("select bezeichnung, count(*), max(nr) from ")
                                + tabListe + " group by bezeichnung");
            return msSince(timer);
        });
    report.ratio(QStringLiteral("%1 read the item memory when the panel opens, %2 entries")
                     .arg(storeName)
                     .arg(entries),
                 load, grouping);

    const ItemMemory memory = list.itemMemory(market);
    for (const char *typed : {"mi", "bi", "sc"}) {
        size_t found = 0;
        const auto [keystroke, like] = paired(
            runs,
            [&] {
                QElapsedTimer timer;
                timer.start();
                found = memory.suggest(QString::fromUtf8(typed)).size();
                return msSince(timer);
            },
            [&] {
                QElapsedTimer timer;
                timer.start();
                bareWalk(store, QStringLiteral("select bezeichnung from ") + tabListe
                                    + " where bezeichnung like '" + typed + "%' limit 8");
                return msSince(timer);
            });
        report.ratio(QStringLiteral("%1 suggestions for \"%2\", %3 entries")
                         .arg(storeName, typed)
                         .arg(entries),
                     keystroke, like, QStringLiteral("%1 found").arg(found));
    }
}

} // namespace

int runSuggest(int, char **)
{
    Report report;
    return onBothStores(report, measure, true);
}

} // namespace bench
