/*
 * Shared helpers for the benchmark commands: the test server from the environment, median timings,
 * peak memory, a bare query walk and the printed report. A command times a case and its anchor,
 * usually taking turns through paired, and hands both medians to Report::ratio, which prints them
 * and keeps the largest ratio until finish prints it. onBothStores runs a measurement on the local
 * store first, then on the server when one is configured.
 */
#include "bench.h"

#include "textutil.h"

#include <QFile>
#include <QSqlQuery>

namespace bench {

std::optional<Server> server()
{
    const QString host = qEnvironmentVariable("PALUNKA_TEST_MYSQL_HOST");
    // An empty host counts as no server; the other values fall back to port 3306, user root and
    // database palunka.
    if (host.isEmpty())
        return std::nullopt;
    return Server {host, qEnvironmentVariable("PALUNKA_TEST_MYSQL_PORT", "3306"),
                   qEnvironmentVariable("PALUNKA_TEST_MYSQL_USER", "root"),
                   qEnvironmentVariable("PALUNKA_TEST_MYSQL_PASSWORD"),
                   qEnvironmentVariable("PALUNKA_TEST_MYSQL_DATABASE", "palunka")};
}

double medianMs(int runs, const std::function<void()> &fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(msSince(timer));
    }
    return median(std::move(times));
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // An even count takes the upper middle value: sorted times 1, 2, 5, 9 give 5. No times give 0.
    return times.empty() ? 0 : times[times.size() / 2];
}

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

double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double bareWalk(Store &store, const QString &sql)
{
    QSqlQuery query(store.database(store.active()));
    // Forward-only, so rows already passed need not be kept; summing the string lengths makes the
    // result depend on every field.
    query.setForwardOnly(true);
    query.exec(sql);
    const int columns = query.record().count();
    double sink = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            sink += query.value(c).toString().size();
    }
    return sink;
}

QString listSelect(const QString &table, const QString &market)
{
    return QStringLiteral("select nr, menge, urgent, isdone, bezeichnung, preis from ") + table
        + " where markt = " + quoteSQL(market) + " order by nr";
}

void Report::line(const QString &text)
{
    out() << text << Qt::endl;
}

void Report::ratio(const QString &caseName, double measuredMs, double anchorMs,
                   const QString &extra)
{
    // A zero anchor gives ratio 0; 12 ms against 4 ms gives 3.00, which becomes m_worst if it is
    // larger than every earlier ratio.
    const double r = anchorMs > 0 ? measuredMs / anchorMs : 0;
    m_worst = std::max(m_worst, r);
    line(QStringLiteral("%1: %2 ms, anchor %3 ms, ratio %4%5")
             .arg(caseName)
             .arg(measuredMs, 0, 'f', 2)
             .arg(anchorMs, 0, 'f', 2)
             .arg(r, 0, 'f', 2)
             .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
}

void Report::skip(const QString &text)
{
    line(QStringLiteral("skipped: ") + text);
}

int Report::finish()
{
    line(QStringLiteral("worst ratio: %1").arg(m_worst, 0, 'f', 2));
    return 0;
}

int onBothStores(Report &report,
                 const std::function<void(Report &, const std::optional<Server> &)> &measure,
                 bool peakMemory)
{
    measure(report, std::nullopt);
    if (const auto s = server())
        measure(report, s);
    else
        report.skip("server cases: PALUNKA_TEST_MYSQL_* not set");
    if (peakMemory)
        report.line(QStringLiteral("peak memory: %1 MB").arg(peakMemoryMb(), 0, 'f', 1));
    // The exit code is the one finish returns, which is 0.
    return report.finish();
}

} // namespace bench
