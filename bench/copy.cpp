// palunka-bench copy: both data copies for 10,000 and 100,000 entries in 16 markets, each
// against the target store's own bulk load of the same rows in the same run: for the
// server the mariadb client executing a file of multi-row INSERTs, for the local file the
// sqlite3 shell executing the same rows inside one transaction.
#include "backups.h"
#include "bench.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"
#include "textutil.h"
#include "transfer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace bench {
namespace {

using Target = Store::Target;

constexpr int markets = 16;
constexpr int rowsPerInsert = 1000;

// The whole data set as SQL for one store: its tables dropped and created in its own
// dialect, then the rows as multi-row INSERTs, inside one transaction.
QString loadScript(Target target, int entries)
{
    // SQLite replaces the tables inside the transaction, as the copy does; the server
    // commits on DROP and CREATE, so its transaction begins after them.
    QString sql = target == Target::Local ? QStringLiteral("BEGIN;\n") : QString();
    for (const QString &table : {tabListe, tabMarkt}) {
        sql += QStringLiteral("drop table if exists ") + table + ";\n";
        sql += Store::createTableSQL(target, table, table) + ";\n";
    }
    if (target == Target::Server)
        sql += QStringLiteral("START TRANSACTION;\n");
    for (int nr = 1; nr <= entries; ++nr) {
        sql += (nr - 1) % rowsPerInsert == 0 ? QStringLiteral("insert into ") + tabListe
                + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values\n("
                                             : QStringLiteral(",\n(");
        sql += QStringLiteral("%1, %2, %3, %4, %5, %6, %7)")
                   .arg(nr)
                   .arg(nr % 9 + 1)
                   .arg(nr % 7 == 0 ? 1 : 0)
                   .arg(nr % 5 == 0 ? 1 : 0)
                   .arg(quoteSQL(QStringLiteral("Markt %1").arg(nr % markets + 1)),
                        quoteSQL(QStringLiteral("Artikel %1 – Käse 'frisch'").arg(nr)),
                        QString::number((nr % 100000) / 100.0, 'f', 2));
        if (nr % rowsPerInsert == 0 || nr == entries)
            sql += QStringLiteral(";\n");
    }
    sql += QStringLiteral("insert into ") + tabMarkt + " (nr,name) values ";
    for (int m = 1; m <= markets; ++m)
        sql += QStringLiteral("%1(%2, %3)")
                   .arg(m == 1 ? "" : ", ")
                   .arg(m)
                   .arg(quoteSQL(QStringLiteral("Markt %1").arg(m)));
    sql += QStringLiteral(";\nCOMMIT;\n");
    return sql;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Runs a command-line client with a file on its standard input; false when it fails. The
// server password goes through the environment, not the visible command line.
bool runClient(const QString &program, const QStringList &arguments, const QString &inputFile,
               const QString &password = QString())
{
    QProcess process;
    if (!password.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MYSQL_PWD"), password);
        process.setProcessEnvironment(environment);
    }
    process.setStandardInputFile(inputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        out() << program << " failed: " << process.readAllStandardError() << Qt::endl;
        return false;
    }
    return true;
}

qlonglong count(Store &store, Target target, const QString &table)
{
    ResultSet rs = store.openOn(target, QStringLiteral("select count(*) from ") + table);
    return rs.eof() ? -1 : rs.value(0).toLongLong();
}

// Restoring the newest backup of each side (which the copies left, all entries in it)
// against the same bulk load as the copies.
bool measureRestore(Report &report, Store &store, int runs,
                    const std::function<bool(Target)> &bulkLoad)
{
    Backups backups(store);
    for (Target target : {Target::Local, Target::Server}) {
        std::vector<double> restore, anchor;
        bool ok = true;
        for (int run = 0; run < runs; ++run) {
            anchor.push_back(medianMs(1, [&] { ok = bulkLoad(target) && ok; }));
            const Backup newest = backups.list(target).front();
            restore.push_back(medianMs(1, [&] { backups.restore(target, newest); }));
        }
        const qlonglong entries = count(store, target, tabListe);
        if (!ok || entries != 100000) {
            report.line("restore: a load or a restore did not carry all rows");
            return false;
        }
        report.ratio(QStringLiteral("restore %1, %2 entries")
                         .arg(target == Target::Local ? "local file" : "server")
                         .arg(entries),
                     median(restore), median(anchor),
                     QStringLiteral("%1 s").arg(median(restore) / 1000.0, 0, 'f', 2));
    }
    return true;
}

} // namespace

int runCopy(int, char **)
{
    Report report;
    const std::optional<Server> srv = server();
    if (!srv) {
        report.skip("copy server to local file: no test server (PALUNKA_TEST_MYSQL_* not set)");
        report.skip("copy local file to server: no test server (PALUNKA_TEST_MYSQL_* not set)");
        return report.finish();
    }

    QTemporaryDir dir;
    useProgramNames(dir.path() + u'/');
    iniWriteString(dataDir, settingsSection, QStringLiteral("server"), srv->host);
    iniWriteString(dataDir, settingsSection, QStringLiteral("port"), srv->port);
    iniWriteString(dataDir, settingsSection, QStringLiteral("user"), srv->user);
    iniWriteString(dataDir, settingsSection, QStringLiteral("pwd"), scrambleText(srv->password));
    iniWriteString(dataDir, settingsSection, QStringLiteral("database"), srv->database);
    iniWriteInteger(dataDir, settingsSection, QStringLiteral("useMySql"), 1);

    Store store;
    store.buildConnectString();
    if (!store.connectStore()) {
        report.line("copy: the test server cannot be reached");
        return 1;
    }
    store.createTables();

    const QStringList mariadbArgs
        = {"--no-defaults", "-h", srv->host, "-P", srv->port, "-u", srv->user, srv->database};
    const QString anchorDb = dataDir + QStringLiteral("anchor.db");

    for (int entries : {10000, 100000}) {
        const int runs = entries < 100000 ? 7 : 5;
        const QString serverScript = dataDir + QStringLiteral("server-%1.sql").arg(entries);
        const QString localScript = dataDir + QStringLiteral("local-%1.sql").arg(entries);
        if (!writeFile(serverScript, loadScript(Target::Server, entries))
            || !writeFile(localScript, loadScript(Target::Local, entries))) {
            report.line("copy: cannot write the load scripts");
            return 1;
        }

        // Anchor and copy take turns, so that a change in the machine's load meets both.
        bool ok = true;
        std::vector<double> serverLoad, toLocal, localLoad, toServer;
        const auto time = [](std::vector<double> &times, const std::function<void()> &fn) {
            times.push_back(medianMs(1, fn));
        };
        for (int run = 0; run < runs; ++run) {
            time(serverLoad, [&] {
                ok = runClient("mariadb", mariadbArgs, serverScript, srv->password) && ok;
            });
            time(toLocal, [&] { transfer::serverToLocal(store); });
            time(localLoad, [&] { ok = runClient("sqlite3", {anchorDb}, localScript) && ok; });
            time(toServer, [&] { transfer::localToServer(store); });
        }
        ok = ok && count(store, Target::Local, tabListe) == entries
            && count(store, Target::Server, tabListe) == entries
            && count(store, Target::Server, tabMarkt) == markets;
        if (!ok) {
            report.line("copy: a load or a copy did not carry all rows");
            return 1;
        }

        const auto line = [&](const char *direction, const std::vector<double> &copy,
                              const std::vector<double> &anchor) {
            report.ratio(QStringLiteral("copy %1, %2 entries").arg(direction).arg(entries),
                         median(copy), median(anchor),
                         QStringLiteral("%1 s").arg(median(copy) / 1000.0, 0, 'f', 2));
        };
        line("server to local file", toLocal, localLoad);
        line("local file to server", toServer, serverLoad);
        if (entries == 100000 && !measureRestore(report, store, runs, [&](Target target) {
                return target == Target::Local
                    ? runClient("sqlite3", {anchorDb}, localScript)
                    : runClient("mariadb", mariadbArgs, serverScript, srv->password);
            }))
            return 1;
    }
    report.line(QStringLiteral("peak memory: %1 MB").arg(peakMemoryMb(), 0, 'f', 1));
    return report.finish();
}

} // namespace bench
