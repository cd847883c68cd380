// palunka-bench sort: the alphabetical sort and the move of the last entry to the top,
// through a real main window on a temporary data directory, each against the work the
// store cannot avoid for that command: for the sort the ordered rewrite, the delete of
// the old rows and the bare walk of the result; for the move one UPDATE and the bare walk
// of the result. Then each with its recording for undo against the same without it.
#include "TForm1.h"
#include "bench.h"
#include "fixture.h"
#include "globals.h"
#include "roundrect.h"
#include "textutil.h"

#include <QTableView>

namespace bench {

namespace {

const QString market = QStringLiteral("Markt");

// The columns a rewrite carries, as both the window and the anchors name them.
const QString columns = QStringLiteral("menge,urgent,isdone,markt,bezeichnung,preis");

// N entries in one market (some marked, some done, prices with and without cents), the
// market chosen as by a click on its button.
void fill(WindowFixture &fixture, int n)
{
    TForm1 &form = fixture.form();
    fixture.generate(market, n);
    form.store.execSQL(QStringLiteral("delete from ") + tabMarkt);
    form.markets.add(market);
    form.ShowMarktButtons();
    form.btn_makt_click(form.marktButtons.first());
}

// The alphabetical sort as the user starts it (after the question).
double realSort(TForm1 &form)
{
    QElapsedTimer timer;
    timer.start();
    form.guarded([&] { form.sortAlphabetisch(); });
    return msSince(timer);
}

// The anchor of the sort, on a copy of the market's rows in a scratch table of the same
// shape (made untimed): the rows written again in sorted order behind the largest
// number, the old rows deleted, and the bare walk of the result.
double sortAnchor(TForm1 &form)
{
    Store &store = form.store;
    const QString scratch = QStringLiteral("bench_scratch");
    store.execSQL("drop table if exists " + scratch);
    store.execSQL(Store::createTableSQL(store.active(), tabListe, scratch));
    store.execSQL("insert into " + scratch + " select * from " + tabListe);
    qlonglong base = 0;
    {
        ResultSet rs = store.openSQL("select max(nr) from " + scratch);
        base = rs.eof() ? 0 : rs.value(0).toLongLong();
    }
    const QString old = " from " + scratch + " where nr <= " + QString::number(base);
    QElapsedTimer timer;
    timer.start();
    store.execSQL("insert into " + scratch + " (" + columns + ") select " + columns + old
                  + " order by bezeichnung asc");
    store.execSQL("delete" + old);
    bareWalk(store, listSelect(scratch, market));
    const double ms = msSince(timer);
    store.execSQL("drop table " + scratch);
    return ms;
}

// The real move: btn_move on the last row (untimed), then the timed click on the item of
// row 0, which moves the entry there and shows the list again.
double realMove(TForm1 &form)
{
    form.selectRow(form.palist->rowCount() - 1);
    form.guarded([&] { form.moveToggle(); });
    form.selectRow(0);
    QElapsedTimer timer;
    timer.start();
    form.guarded([&] { form.sgd_palistCellClick(PaListModel::col_artikel, 0); });
    return msSince(timer);
}

// The anchor of the move: every row takes the contents of the row before it, the first
// those of the last, in one UPDATE; then the bare walk of the result.
double moveAnchor(TForm1 &form)
{
    const QString where = " where markt = " + quoteSQL(market);
    const QString shifted
        = QStringLiteral("select coalesce(lead(c.nr) over (order by c.nr), f.nr) as nr, ")
        + "c.menge, c.bezeichnung, c.urgent, c.preis from " + tabListe + " c cross join "
        + "(select min(nr) as nr from " + tabListe + where
        + ") f where c.markt = " + quoteSQL(market);
    const QString sql = form.store.mysqlActive
        ? "update " + tabListe + " p join (" + shifted + ") v on p.nr = v.nr "
            + "set p.menge=v.menge, p.bezeichnung=v.bezeichnung, p.urgent=v.urgent, "
            + "p.preis=v.preis"
        : "update " + tabListe + " set menge=v.menge, bezeichnung=v.bezeichnung, "
            + "urgent=v.urgent, preis=v.preis from (" + shifted + ") as v where " + tabListe
            + ".nr = v.nr";
    QElapsedTimer timer;
    timer.start();
    form.store.execSQL(sql);
    bareWalk(form.store, listSelect(tabListe, market));
    return msSince(timer);
}

void runStore(Report &report, const std::optional<Server> &server)
{
    const QString storeName = server ? QStringLiteral("server") : QStringLiteral("local");
    for (int n : {1000, 10000}) {
        WindowFixture fixture(server);
        if (!fixture.ready(report))
            return;
        TForm1 &form = fixture.form();
        fill(fixture, n);
        const int runs = n <= 1000 ? 15 : 9;

        const QString perEntry = QStringLiteral("%1 µs per entry");
        const auto [sort, sortBase] = paired(
            runs, [&] { return realSort(form); }, [&] { return sortAnchor(form); });
        report.ratio(QStringLiteral("%1 sort N=%2").arg(storeName).arg(n), sort, sortBase,
                     perEntry.arg(sort * 1000.0 / n, 0, 'f', 1));

        const auto [move, moveBase] = paired(
            runs, [&] { return realMove(form); }, [&] { return moveAnchor(form); });
        report.ratio(QStringLiteral("%1 move last to top N=%2").arg(storeName).arg(n), move,
                     moveBase, perEntry.arg(move * 1000.0 / n, 0, 'f', 1));

        // What recording for undo adds: the same command with the recording off in turns.
        const auto recording = [&](const char *what, const std::function<double()> &step) {
            const auto [on, off] = paired(runs, step, [&] {
                form.store.history.recording = false;
                const double ms = step();
                form.store.history.recording = true;
                return ms;
            });
            report.ratio(QStringLiteral("%1 %2 N=%3 with recording").arg(storeName, what).arg(n),
                         on, off);
        };
        recording("sort", [&] { return realSort(form); });
        recording("move last to top", [&] { return realMove(form); });
        // After the sorts every entry is open again and shown.
        if (!fixture.dialogs.errors.isEmpty() || form.palist->rowCount() != n)
            report.line(QStringLiteral("%1 N=%2: the run failed: %3")
                            .arg(storeName)
                            .arg(n)
                            .arg(fixture.dialogs.errors.join(u'\n')));
    }
}

} // namespace

int runSort(int, char **)
{
    Report report;
    return onBothStores(report, runStore);
}

} // namespace bench
