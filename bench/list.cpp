// palunka-bench list: the time of one ShowDatas (the real window, offscreen) against
// walking the same SELECT with a bare query and no grid, for N = 1,000 to 100,000.
#include "bench.h"
#include "fixture.h"
#include "globals.h"
#include "textutil.h"

#include <QApplication>
#include <QSqlQuery>

namespace bench {

namespace {

// The anchor: the same statement, every field read, nothing shown.
double bareWalk(Store &store, const QString &sql)
{
    QSqlQuery query(store.database(store.active()));
    query.setForwardOnly(true);
    query.exec(sql);
    double sink = 0;
    while (query.next()) {
        for (int c = 0; c < 7; ++c)
            sink += query.value(c).toString().size();
    }
    return sink;
}

void measure(Report &report, const QString &storeName, const std::optional<Server> &server)
{
    WindowFixture fixture(server);
    if (!fixture.ok()) {
        report.skip(storeName + ": store not reachable");
        return;
    }
    TForm1 &w = fixture.form();
    const QString sql
        = QStringLiteral("select * from ") + tabListe + " where markt = " + quoteSQL("REWE");
    for (int n : {1000, 10000, 100000}) {
        fixture.generate("REWE", n);
        w.selectedMarkt = "REWE";
        const int runs = n >= 100000 ? 5 : 9;
        w.ShowDatas(); // warm-up
        QApplication::processEvents();
        const double shown = medianMs(runs, [&] { w.ShowDatas(); });
        QApplication::processEvents();
        const double bare = medianMs(runs, [&] { bareWalk(w.store, sql); });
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
