// palunka-bench live: what live lists cost on the server. The change check that runs every
// two seconds, with 10,000 entries in the chosen market and 100,000 in the table, against
// a bare SELECT 1 round trip (while nothing changes, and right after a write); and the
// sort with its check that nobody changed the list against the same sort without it.
#include "bench.h"
#include "fixture.h"
#include "globals.h"

#include <QThread>

namespace bench {

int runLive(int, char **)
{
    Report report;
    const std::optional<Server> srv = server();
    if (!srv) {
        report.skip("live: PALUNKA_TEST_MYSQL_* not set (the server alone has live lists)");
        return report.finish();
    }
    WindowFixture fixture(srv);
    if (!fixture.ok()) {
        report.line("live: the test server cannot be reached");
        return 1;
    }
    Store &store = fixture.form().store;
    ShoppingList &list = fixture.form().shoppingList;
    const QString market = QStringLiteral("Markt");

    // 100,000 entries, every tenth in the chosen market.
    fixture.generate(market, 100000);
    store.execSQL(QStringLiteral("update ") + tabListe
                  + " set markt = concat('Markt ', nr % 10) where nr % 10 <> 0");

    // The check as the window runs it every two seconds while nothing changes: the last
    // write lies in an earlier second than the list shown.
    ChangeMarker seen = list.read(market).marker;
    QThread::msleep(1100);
    const int runs = 31;
    const auto bareQuery
        = [&] { return medianMs(1, [&] { store.openSQL(QStringLiteral("select 1")); }); };
    const auto [check, bare] = paired(
        runs, [&] { return medianMs(1, [&] { list.changes(seen, market); }); }, bareQuery);
    report.ratio(QStringLiteral("server change check, 10,000 of 100,000 entries"), check, bare,
                 QStringLiteral("%1 ms against SELECT 1").arg(check, 0, 'f', 2));
    // Right after a write the check reads the marker, which walks the market's rows.
    const auto [marker, bare2] = paired(
        runs, [&] { return medianMs(1, [&] { list.changeMarker(market); }); }, bareQuery);
    report.ratio(QStringLiteral("server change check right after a write"), marker, bare2,
                 QStringLiteral("%1 ms").arg(marker, 0, 'f', 2));

    const auto sortOnce = [&](bool checked) {
        const SeenList seen {market, list.read(market).marker};
        return medianMs(
            1, [&] { list.sort(market, SortOrder::Alphabetical, checked ? &seen : nullptr); });
    };
    const auto [sorted, unchecked] = paired(
        9, [&] { return sortOnce(true); }, [&] { return sortOnce(false); });
    report.ratio(QStringLiteral("server sort 10,000 with the check against without"), sorted,
                 unchecked);
    return report.finish();
}

} // namespace bench
