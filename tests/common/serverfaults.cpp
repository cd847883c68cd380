/*
 * Produces server faults for tests: a separate client session, a killed store connection, a paused
 * server process, and a table or row lock held by another session. The pause and the lock each run
 * a thread that ends the fault by itself after maxSeconds, or earlier when resume or the
 * destructor sets m_done and wakes it.
 */
#include "serverfaults.h"

#include <QFile>
#include <QSqlQuery>
#include <QUuid>

#include <csignal>
#include <sys/types.h>

ServerClient::ServerClient(const ServerEnv &server)
    : m_name(QStringLiteral("client-") + QUuid::createUuid().toString())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    m_db.setHostName(server.host);
    m_db.setPort(server.port.toInt());
    m_db.setUserName(server.user);
    m_db.setPassword(server.password);
    m_db.setDatabaseName(server.database);
    m_db.open();
}

ServerClient::~ServerClient()
{
    m_db.close();
    // The handle is dropped before removeDatabase, as Qt expects no handle to the connection to
    // remain.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool ServerClient::exec(const QString &sql)
{
    QSqlQuery query(m_db);
    return query.exec(sql);
}

QString ServerClient::value(const QString &sql)
{
    QSqlQuery query(m_db);
    // Empty text when the statement fails or returns no row.
    return query.exec(sql) && query.next() ? query.value(0).toString() : QString();
}

bool killServerConnection(Store &store, const ServerEnv &server)
{
    // The id is asked on the store's own server connection, and then a second session kills that
    // connection.
    ResultSet rs = store.openOn(Store::Target::Server, QStringLiteral("select connection_id()"));
    const QString id = rs.value(0).toString();
    ServerClient admin(server);
    return admin.exec(QStringLiteral("KILL ") + id);
}

namespace {

// Whether the process has come to a stop (state T in /proc).
bool stopped(long long pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // A stat line looks like 1234 (mysqld) T ...: the state follows the last closing bracket and a
    // blank, and searching from the end copes with brackets inside the name.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "T";
}

} // namespace

PausedServer::PausedServer(const ServerEnv &server, int maxSeconds)
{
    QString pidFile;
    {
        // Scoped so that the admin connection is closed before the server is stopped.
        ServerClient admin(server);
        pidFile = admin.value(QStringLiteral("select @@pid_file"));
    }
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const long long pid = file.readAll().trimmed().toLongLong();
    // Without a readable pid file or a successful stop, no watchdog starts and resume does
    // nothing.
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return;
    // The signal takes effect a moment later; a statement sent before that would still be
    // answered.
    for (int i = 0; i < 200 && !stopped(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_pid = pid;
    m_watchdog = std::thread([this, maxSeconds] {
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::seconds(maxSeconds), [this] { return m_done; });
        ::kill(pid_t(m_pid), SIGCONT);
    });
}

PausedServer::~PausedServer()
{
    resume();
}

void PausedServer::resume()
{
    if (!m_watchdog.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_watchdog.join();
}

HeldLock::HeldLock(const ServerEnv &server, Kind kind, const QString &table, int maxSeconds)
{
    // Qt's connections belong to the thread that made them: this one lives in the holder.
    m_holder = std::thread([this, server, kind, table, maxSeconds] {
        ServerClient other(server);
        // Rows keeps the table's rows locked in an open transaction; otherwise the whole table is
        // locked for writing.
        const bool held = other.isOpen()
            && (kind == Kind::Rows ? other.exec(QStringLiteral("start transaction"))
                        && other.exec(QStringLiteral("select * from ") + table + " for update")
                                   : other.exec(QStringLiteral("lock tables ") + table + " write"));
        std::unique_lock lock(m_mutex);
        m_held = held;
        m_ready = true;
        m_wake.notify_all();
        m_wake.wait_for(lock, std::chrono::seconds(maxSeconds), [this] { return m_done; });
        other.exec(kind == Kind::Rows ? QStringLiteral("rollback")
                                      : QStringLiteral("unlock tables"));
    });
    std::unique_lock lock(m_mutex);
    // Returns only after the holder has tried, so the lock is in place, or known to have failed
    // through m_held, before the test goes on.
    m_wake.wait(lock, [this] { return m_ready; });
}

HeldLock::~HeldLock()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_holder.join();
}
