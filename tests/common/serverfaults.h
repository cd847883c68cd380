#pragma once

#include "store.h"
#include "testenv.h"

#include <QSqlDatabase>

#include <condition_variable>
#include <mutex>
#include <thread>

// The ways a server lets the program down while it runs, made on the private test server.

// A connection of its own to the test server, as another client (or an administrator)
// would use it. exec() returns whether the statement succeeded.
class ServerClient
{
public:
    explicit ServerClient(const ServerEnv &server);
    ~ServerClient();
    ServerClient(const ServerClient &) = delete;
    ServerClient &operator=(const ServerClient &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    bool exec(const QString &sql);
    // The first field of a SELECT, empty when it fails.
    QString value(const QString &sql);

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Ends the store's server connection from another connection, as a server that stops or
// a network that breaks would. Returns whether it worked.
bool killServerConnection(Store &store, const ServerEnv &server);

// While it lives, the test server's process is stopped (kill -STOP): connections stay
// open but nothing answers, as with a hanging server. It goes on again when this ends,
// and after maxSeconds at the latest, even when the test is stuck in a statement.
class PausedServer
{
public:
    explicit PausedServer(const ServerEnv &server, int maxSeconds = 25);
    ~PausedServer();
    bool isPaused() const { return m_pid > 0; }

private:
    void resume();

    long long m_pid = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watchdog;
};

// Another client holding a lock, from a thread of its own, until this ends or after
// maxSeconds at the latest: on every row of table (an open transaction that selected them
// for update) or on the whole table (LOCK TABLES ... WRITE).
class HeldLock
{
public:
    enum class Kind { Rows, Table };
    HeldLock(const ServerEnv &server, Kind kind, const QString &table, int maxSeconds = 25);
    ~HeldLock();
    bool isHeld() const { return m_held; }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_ready = false;
    bool m_held = false;
    std::thread m_holder;
};
