// palunka-bench list: the time of one ShowDatas (the real window, offscreen, reading
// through the data layer with the market bound) against walking the same SELECT, the
// market written into its text, with a bare query and no grid, for N = 1,000 to 100,000.
#include "bench.h"
#include "fixture.h"
#include "globals.h"

#include <QApplication>

namespace bench {

namespace {

void measure(Report &report, const QString &storeName, const std::optional<Server> &server)
{
    WindowFixture fixture(server);
    if (!fixture.ok()) {
        report.skip(storeName + ": store not reachable");
        return;
    }
    TForm1 &w = fixture.form();
    // The anchor walks the list's statement with the market written into its text.
    const QString sql = listSelect(tabListe, "REWE");
    for (int n : {1000, 10000, 100000}) {
        fixture.generate("REWE", n);
        w.selectedMarkt = "REWE";
        const int runs = n >= 100000 ? 5 : 9;
        w.ShowDatas(); // warm-up
        QApplication::processEvents();
        // Taking turns, so that a change in the machine's load meets both.
        const auto [shown, bare] = paired(
            runs, [&] { return medianMs(1, [&] { w.ShowDatas(); }); },
            [&] { return medianMs(1, [&] { bareWalk(w.store, sql); }); });
        report.ratio(QStringLiteral("%1 N=%2 ShowDatas").arg(storeName).arg(n), shown, bare,
                     QStringLiteral("%1 rows shown, peak memory %2 MB")
                         .arg(w.palist->rowCount())
                         .arg(peakMemoryMb(), 0, 'f', 0));
    }
}

} // namespace

int runList(int, char **)
{
    Report report;
    measure(report, "local", std::nullopt);
    if (const auto s = server())
        measure(report, "server", s);
    else
        report.skip("server cases: PALUNKA_TEST_MYSQL_* not set");
    return report.finish();
}

} // namespace bench
