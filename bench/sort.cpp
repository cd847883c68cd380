// palunka-bench sort: the alphabetical sort and the move of the last entry to the top,
// through a real main window on a temporary data directory, each against the store
// doing the same rewrite in the fewest statements it can.
#include "TForm1.h"
#include "bench.h"
#include "globals.h"
#include "inifile.h"
#include "roundrect.h"
#include "scramble.h"
#include "textutil.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>

namespace bench {

namespace {

// Says yes to every question; a store error ends the run with its text.
class YesDialogs : public Dialogs
{
public:
    Answer confirm(const QString &, bool) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &, int) override
    {
        return std::nullopt;
    }
    void message(const QString &text) override { out() << "message: " << text << Qt::endl; }
    void error(const QString &text) override
    {
        out() << "error: " << text << Qt::endl;
        failed = true;
    }
    bool failed = false;
};

const QString market = QStringLiteral("Markt");

// The columns a rewrite carries, as both the window and the anchors name them.
const QString columns = QStringLiteral("menge,urgent,isdone,markt,bezeichnung,preis");

void fill(TForm1 &form, int n)
{
    form.store.execSQL(QStringLiteral("delete from ") + tabListe);
    form.store.execSQL(QStringLiteral("delete from ") + tabMarkt);
    form.store.execSQL(QStringLiteral("insert into ") + tabMarkt + " (nr,name) values (1,"
                       + quoteSQL(market) + ")");
    // Names in random order, a few marked, prices with and without cents.
    QRandomGenerator random(4711);
    for (int first = 0; first < n; first += 500) {
        QStringList rows;
        for (int i = first; i < std::min(n, first + 500); ++i)
            rows << QStringLiteral("(%1,%2,%3,0,%4,%5,%6)")
                        .arg(i + 1)
                        .arg(1 + i % 5)
                        .arg(i % 7 == 0 ? 1 : 0)
                        .arg(quoteSQL(market))
                        .arg(quoteSQL(QStringLiteral("Artikel %1").arg(random.bounded(1000000))))
                        .arg(QString::number((i % 300) * 4.25, 'f', 2));
        form.store.execSQL(QStringLiteral("insert into ") + tabListe + " (nr," + columns
                           + ") values " + rows.join(u','));
    }
    form.ShowMarktButtons();
    form.btn_makt_click(form.marktButtons.first());
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// Runs the real step and its anchor alternately, so that both see the same load of the
// machine; each step returns the milliseconds of its timed part. Medians of both.
std::pair<double, double> paired(int runs, const std::function<double()> &real,
                                 const std::function<double()> &anchor)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(real());
        b.push_back(anchor());
    }
    return {median(a), median(b)};
}

// The alphabetical sort as the user starts it (after the question).
double realSort(TForm1 &form)
{
    QElapsedTimer timer;
    timer.start();
    form.guarded([&] { form.sortAlphabetisch(); });
    return msSince(timer);
}

// The anchor of the sort: the market's rows copied in sorted order in one statement
// into a scratch table (emptied before, untimed).
double sortAnchor(TForm1 &form)
{
    const QString scratch = QStringLiteral("bench_scratch");
    form.store.execSQL("drop table if exists " + scratch);
    form.store.execSQL("create table " + scratch + " as select " + columns + " from " + tabListe
                       + " where 1=0");
    QElapsedTimer timer;
    timer.start();
    form.store.execSQL("insert into " + scratch + " (" + columns + ") select " + columns + " from "
                       + tabListe + " where markt = " + quoteSQL(market)
                       + " order by bezeichnung asc");
    const double ms = msSince(timer);
    form.store.execSQL("drop table " + scratch);
    return ms;
}

// The real move: btn_move on the last row (untimed: it writes every row back once
// unchanged), then the timed click on the item of row 0, which moves the entry there.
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
// those of the last, in one UPDATE.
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
    return msSince(timer);
}

void runStore(Report &report, const std::optional<Server> &server)
{
    const QString storeName = server ? QStringLiteral("server") : QStringLiteral("local");
    for (int n : {1000, 10000}) {
        QTemporaryDir dir;
        const QString d = dir.path() + u'/';
        iniFileName = QStringLiteral("palunka.ini");
        if (server) {
            iniWriteString(d, settingsSection, QStringLiteral("server"), server->host);
            iniWriteString(d, settingsSection, QStringLiteral("port"), server->port);
            iniWriteString(d, settingsSection, QStringLiteral("user"), server->user);
            iniWriteString(d, settingsSection, QStringLiteral("pwd"),
                           scrambleText(server->password));
            iniWriteString(d, settingsSection, QStringLiteral("database"), server->database);
            iniWriteInteger(d, settingsSection, QStringLiteral("useMySql"), 1);
        }
        YesDialogs dialogs;
        TForm1 form(dialogs, dir.path());
        form.quitApplication = [] {};
        form.show();
        QApplication::processEvents();
        if (bool(server) != form.store.mysqlActive) {
            report.skip(storeName + ": the server cannot be reached");
            return;
        }
        if (server) {
            // A fresh start: no rows, no triggers or columns left over from elsewhere.
            form.store.execSQL(QStringLiteral("drop table if exists ") + tabListe);
            form.store.execSQL(QStringLiteral("drop table if exists ") + tabMarkt);
            form.createTables();
        }
        const int runs = n <= 1000 ? 15 : 9;
        fill(form, n);

        const QString perEntry = QStringLiteral("%1 µs per entry");
        const auto [sort, sortBase] = paired(
            runs, [&] { return realSort(form); }, [&] { return sortAnchor(form); });
        report.ratio(QStringLiteral("%1 sort N=%2").arg(storeName).arg(n), sort, sortBase,
                     perEntry.arg(sort * 1000.0 / n, 0, 'f', 1));

        const auto [move, moveBase] = paired(
            runs, [&] { return realMove(form); }, [&] { return moveAnchor(form); });
        report.ratio(QStringLiteral("%1 move last to top N=%2").arg(storeName).arg(n), move,
                     moveBase, perEntry.arg(move * 1000.0 / n, 0, 'f', 1));
        if (dialogs.failed || form.palist->rowCount() != n)
            report.line(QStringLiteral("%1 N=%2: the run failed, see above").arg(storeName).arg(n));
        if (server) {
            form.store.execSQL(QStringLiteral("delete from ") + tabListe);
            form.store.execSQL(QStringLiteral("delete from ") + tabMarkt);
        }
    }
}

} // namespace

int runSort(int, char **)
{
    Report report;
    runStore(report, std::nullopt);
    if (const auto s = server())
        runStore(report, s);
    else
        report.skip("server cases: PALUNKA_TEST_MYSQL_* not set");
    return report.finish();
}

} // namespace bench
