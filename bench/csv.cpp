// palunka-bench csv: export and import of 100,000 entries in 16 markets as CSV files, on
// both stores, each against the store's own bulk load of the same rows (multi-row INSERTs
// with literal values in one transaction). The import goes into an emptied store, reads
// the file and is recorded for undo, as the window runs it.
#include "TForm1.h"
#include "bench.h"
#include "csvtransfer.h"
#include "fixture.h"
#include "globals.h"


namespace bench {

namespace {

void emptyStore(Store &store)
{
    store.history.clear();
    store.transaction([&] {
        store.execSQL(QStringLiteral("delete from ") + tabListe);
        store.execSQL(QStringLiteral("delete from ") + tabMarkt);
    });
}

void measure(Report &report, const std::optional<Server> &server)
{
    WindowFixture fixture(server);
    if (!fixture.ready(report))
        return;
    const QString storeName = fixture.storeName();
    Store &store = fixture.form().store;
    const int entries = 100000;
    const std::vector<CsvEntry> rows = householdEntries(entries);
    const int runs = 5;

    const auto timedLoad = [&] {
        emptyStore(store);
        QElapsedTimer timer;
        timer.start();
        bulkLoad(store, rows);
        return msSince(timer);
    };
    QByteArray file;
    const auto [exportMs, loadForExport] = paired(
        runs,
        [&] {
            bulkLoad(store, rows);
            QElapsedTimer timer;
            timer.start();
            file = csvtransfer::exportAll(store);
            return msSince(timer);
        },
        timedLoad);
    report.ratio(QStringLiteral("%1 export, %2 entries").arg(storeName).arg(entries), exportMs,
                 loadForExport, QStringLiteral("%1 MB").arg(file.size() / 1e6, 0, 'f', 1));

    qsizetype added = 0;
    const auto [importMs, loadForImport] = paired(
        runs,
        [&] {
            emptyStore(store);
            QElapsedTimer timer;
            timer.start();
            added = csvtransfer::importData(store, readCsv(file)).newEntries;
            return msSince(timer);
        },
        timedLoad);
    report.ratio(QStringLiteral("%1 import, %2 entries").arg(storeName).arg(entries), importMs,
                 loadForImport);
    if (added != entries)
        report.line(QStringLiteral("%1 import: %2 of %3 entries added")
                        .arg(storeName)
                        .arg(added)
                        .arg(entries));
    emptyStore(store);
}

} // namespace

int runCsv(int, char **)
{
    Report report;
    return onBothStores(report, measure, true);
}

} // namespace bench
