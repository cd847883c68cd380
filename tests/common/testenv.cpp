/*
 * Reads the test server from the environment, writes a settings file that selects it, and runs
 * one-off statements on a connection of its own, apart from any Store. Those connections drop
 * every table of the test database and read one column. The file also sets the German locale for
 * all tests and adds the local/server data rows that FETCH_STORE reads.
 */
#include "testenv.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <functional>

std::optional<ServerEnv> testServer()
{
    // HOST alone decides whether there is a server. The other variables have defaults: port 3306,
    // user root, database palunka, and an empty password.
    const QString host = qEnvironmentVariable("PALUNKA_TEST_MYSQL_HOST");
    if (host.isEmpty())
        return std::nullopt;
    return ServerEnv {host, qEnvironmentVariable("PALUNKA_TEST_MYSQL_PORT", "3306"),
                      qEnvironmentVariable("PALUNKA_TEST_MYSQL_USER", "root"),
                      qEnvironmentVariable("PALUNKA_TEST_MYSQL_PASSWORD"),
                      qEnvironmentVariable("PALUNKA_TEST_MYSQL_DATABASE", "palunka")};
}

void writeServerSettings(const QString &dir, const ServerEnv &server)
{
    // The global iniFileName is switched to palunka.ini for these writes and put back only if it
    // had a value; if it was empty, it stays palunka.ini.
    const QString saved = iniFileName;
    iniFileName = QStringLiteral("palunka.ini");
    // Adds the trailing slash that iniWriteString's directory argument carries in other calls.
    const QString d = dir.endsWith(u'/') ? dir : dir + u'/';
    iniWriteString(d, settingsSection, QStringLiteral("server"), server.host);
    iniWriteString(d, settingsSection, QStringLiteral("port"), server.port);
    iniWriteString(d, settingsSection, QStringLiteral("user"), server.user);
    // The password goes through scrambleText before it is written, not as plain text.
    iniWriteString(d, settingsSection, QStringLiteral("pwd"), scrambleText(server.password));
    iniWriteString(d, settingsSection, QStringLiteral("database"), server.database);
    // This key is what makes the program use the server instead of the local file.
    iniWriteInteger(d, settingsSection, QStringLiteral("useMySql"), 1);
    if (!saved.isEmpty())
        iniFileName = saved;
}

namespace {

// Runs work on a connection of its own to the test server, apart from any store.
void onOwnConnection(const ServerEnv &server, const std::function<void(QSqlQuery &)> &work)
{
    // A UUID makes the connection name unique, so it cannot clash with the store's connections or
    // with another call.
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString();
    {
        // The handle lives in this inner block so that no QSqlDatabase copy is left when
        // removeDatabase runs; Qt warns about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port.toInt());
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName(server.database);
        // If opening fails, work is never called: dropServerTables then drops nothing and
        // serverColumn returns an empty list.
        if (db.open()) {
            QSqlQuery q(db);
            work(q);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void dropServerTables(const ServerEnv &server)
{
    // Every table of the test database: the program's, its scratch tables and its backups.
    onOwnConnection(server, [](QSqlQuery &q) {
        // All names are collected before anything is dropped, because running a DROP on the same
        // query would discard the result still being read.
        QStringList tables;
        q.exec(QStringLiteral("select table_name from information_schema.tables where "
                              "table_schema = database()"));
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &table : std::as_const(tables))
            q.exec(QStringLiteral("drop table if exists `%1`").arg(table));
    });
}

QStringList serverColumn(const ServerEnv &server, const QString &sql)
{
    QStringList out;
    onOwnConnection(server, [&](QSqlQuery &q) {
        // A failing statement returns an empty list; the error is not reported.
        q.exec(sql);
        while (q.next())
            out << q.value(0).toString();
    });
    return out;
}

void useGermanLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void addStoreRows()
{
    // This is the same column that addStoreColumn adds, here with row "local" = false and row
    // "server" = true.
    QTest::addColumn<bool>("server");
    QTest::newRow("local") << false;
    QTest::newRow("server") << true;
}
