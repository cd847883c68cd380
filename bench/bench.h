#pragma once

#include "store.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// Shared pieces of palunka-bench: timing, peak memory, the test server, the output.
namespace bench {

struct Server
{
    QString host, port, user, password, database;
};

// The server from PALUNKA_TEST_MYSQL_*; nothing when unset (server cases are skipped).
std::optional<Server> server();

// Median wall time of runs calls of fn, in milliseconds.
double medianMs(int runs, const std::function<void()> &fn);

double msSince(const QElapsedTimer &timer);
double median(std::vector<double> times);

// Runs the real step and its anchor alternately, so that both see the same load of the
// machine; each step returns the milliseconds of its timed part. Medians of both.
std::pair<double, double> paired(int runs, const std::function<double()> &real,
                                 const std::function<double()> &anchor);

// Peak resident memory of this process so far, in MB.
double peakMemoryMb();

QTextStream &out();

// The plainest way to read what a list shows: the statement as text on a bare query of
// the active store, every field of every row read, nothing kept. Returns a checksum.
double bareWalk(Store &store, const QString &sql);

// The SELECT the list of market reads, as text (the market is the benchmark's own name).
QString listSelect(const QString &table, const QString &market);

// Collects one line per case and prints "worst ratio: R" last.
class Report
{
public:
    void line(const QString &text);
    void ratio(const QString &caseName, double measuredMs, double anchorMs,
               const QString &extra = QString());
    void skip(const QString &text);
    int finish();

private:
    double m_worst = 0;
};

// Runs measure on the local file, then on the test server when one is set (otherwise
// says it skipped it), and finishes the report, with the peak memory when asked.
int onBothStores(Report &report,
                 const std::function<void(Report &, const std::optional<Server> &)> &measure,
                 bool peakMemory = false);

// A command of palunka-bench: its name, one line of help, and what it runs.
struct Command
{
    const char *name;
    const char *help;
    int (*run)(int argc, char **argv);
};

// The table of commands (commands.cpp); each command lives in its own file.
extern const Command commands[];
extern const int commandCount;

} // namespace bench
