// palunka-bench undo: what recording for undo costs and what undo takes, through a real
// main window on a temporary data directory, on both stores. Each command runs with the
// recording on and off in turns (the same data each time); undo is timed against the
// command it takes back.
#include "TForm1.h"
#include "bench.h"
#include "fixture.h"
#include "globals.h"


namespace bench {

namespace {

const QString market = QStringLiteral("Markt");

struct Case
{
    const char *name;
    int entries;
    std::function<void(TForm1 &)> command;
};

void measure(Report &report, const std::optional<Server> &server)
{
    const QString storeName = server ? QStringLiteral("server") : QStringLiteral("local");
    const Case cases[] = {
        // 20,000 entries, every other one marked: 10,000 go.
        {"delete 10,000 marked", 20000, [](TForm1 &w) { w.markierteLoeschen(); }},
        {"sort 10,000", 10000, [](TForm1 &w) { w.sortListe(SortOrder::Alphabetical); }},
    };
    for (const Case &c : cases) {
        WindowFixture fixture(server);
        if (!fixture.ready(report))
            return;
        TForm1 &w = fixture.form();
        Store &store = w.store;
        const auto fill = [&] {
            fixture.generate(market, c.entries);
            store.execSQL(QStringLiteral("update ") + tabListe + " set urgent = nr % 2");
            w.selectedMarkt = market;
            w.ShowDatas();
        };
        const auto timed = [&](bool recording) {
            fill();
            store.history.recording = recording;
            QElapsedTimer timer;
            timer.start();
            w.guarded([&] { c.command(w); });
            const double ms = msSince(timer);
            store.history.recording = true;
            return ms;
        };
        const int runs = 7;
        const auto [withRecording, without] = paired(
            runs, [&] { return timed(true); }, [&] { return timed(false); });
        report.ratio(QStringLiteral("%1 %2 with recording").arg(storeName, c.name), withRecording,
                     without);

        // Undo as the window runs it: the store puts the rows back, the list is read again.
        std::vector<double> command, undo;
        for (int run = 0; run < runs; ++run) {
            command.push_back(timed(true));
            QElapsedTimer timer;
            timer.start();
            w.guarded([&] {
                store.history.undo(store);
                w.ShowDatas();
            });
            undo.push_back(msSince(timer));
        }
        report.ratio(QStringLiteral("%1 undo of %2").arg(storeName, c.name), median(undo),
                     median(command));
        if (!fixture.dialogs.errors.isEmpty())
            report.line(QStringLiteral("%1 %2: the run failed: %3")
                            .arg(storeName, c.name, fixture.dialogs.errors.join(u'\n')));
    }
}

} // namespace

int runUndo(int, char **)
{
    Report report;
    return onBothStores(report, measure);
}

} // namespace bench
