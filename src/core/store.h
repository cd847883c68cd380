#pragma once

#include "resultset.h"
#include "storeerror.h"
#include "undohistory.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

class PreparedStatement;
class QSqlError;

// Owns both connections: the local SQLite file and the MySQL/MariaDB server. Exactly one
// of them is the active store (mysqlActive); execSQL and openSQL route every statement to
// it. Failed statements throw StoreError. A server connection that breaks off throws
// ConnectionLostError; the next use of the server then connects again once, and throws
// ServerUnreachableError when that fails too.
class Store
{
public:
    enum class Target { Local, Server };

    Store();
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // The commands of this run on the active store that can be taken back; cleared
    // whenever the store is chosen again.
    UndoHistory history;

    bool mysqlActive = false; // the server is the active store
    bool mysqlSelected = false; // the settings select the server (useMySql = 1)

    // The server values last read by buildConnectString.
    QString mysqlServer, mysqlDatabase, mysqlPort, mysqlUser, mysqlPassword;
    QString mysqlConnectString;

    // Told after every choice of the store whether the server is now active (the lamps).
    std::function<void(bool serverActive)> linkChanged;
    // Told when the active server's connection is found broken (false) or made again (true);
    // the store stays the same (the lamps only).
    std::function<void(bool connected)> connectionChanged;

    // The longest names the server's columns hold.
    static constexpr int marketNameMax = 30;
    static constexpr int itemNameMax = 50;

    bool buildConnectString();
    bool connectStore();
    void Call_LokaleDaten();
    // Goes on with the local file after the server was lost; the settings keep their choice,
    // so the next start tries the server again.
    void useLocalFile();
    // The server connection broke off and has not been made again yet.
    bool serverLost() const { return m_serverLost; }
    // Counts the server connections made: what was read on an earlier one may have been
    // changed while the server was away.
    int serverConnections() const { return m_serverConnections; }
    bool openLocalDB();
    void createTables();
    // The CREATE TABLE statement of one of the program's tables (tabMarkt, tabListe or
    // tabStandard) in the dialect of target, made under the name `as` (scratch tables).
    static QString createTableSQL(Target target, const QString &table, const QString &as);

    // values are bound in order to the statement's ? placeholders: they never become
    // part of its text. A null QString is bound as an empty text, not as NULL.
    // Returns how many rows the statement changed (inserted, updated or deleted).
    qlonglong execSQL(const QString &sql, const QVariantList &values = {});
    ResultSet openSQL(const QString &sql, const QVariantList &values = {});
    // An INSERT; returns the number the store gave the new row.
    qlonglong insertSQL(const QString &sql, const QVariantList &values);

    // The same on a named store, whichever is active (data copies, tests).
    qlonglong execOn(Target target, const QString &sql, const QVariantList &values = {});
    PreparedStatement prepareOn(Target target, const QString &sql);
    ResultSet openOn(Target target, const QString &sql, const QVariantList &values = {});

    // Runs body inside one transaction of the given store: all or nothing.
    void transaction(Target target, const std::function<void()> &body);
    void transaction(const std::function<void()> &body) { transaction(active(), body); }

    Target active() const { return mysqlActive ? Target::Server : Target::Local; }
    // How many values one statement on the active store binds at most when rows go by
    // their numbers: the server takes thousands per round trip, while SQLite finds each
    // bound value by searching a list, so many values in one statement cost quadratically
    // there.
    int valuesPerStatement() const { return mysqlActive ? 3500 : 100; }
    QSqlDatabase database(Target target);
    QString localPath() const;

private:
    friend class PreparedStatement;

    QSqlDatabase &local(); // connects on first use
    QSqlDatabase &server();
    QSqlDatabase &connection(Target target);
    void connectServer();
    void setLink(bool serverActive);
    QSqlQuery run(Target target, const QString &sql, const QVariantList &values);
    // Throws error as the StoreError of its kind; a lost server connection is marked for
    // connecting again.
    [[noreturn]] void fail(Target target, const QSqlError &error);

    QString m_localName;
    QString m_serverName;
    QString m_localError;
    QSqlDatabase m_local;
    QSqlDatabase m_server;
    bool m_serverLost = false;
    int m_serverConnections = 0;
    QString m_lostText; // the driver's words when the connection broke off
    bool m_serverTransaction = false; // a transaction on the server is open
};

// A statement prepared once and run many times with different values (bulk copies).
class PreparedStatement
{
public:
    PreparedStatement(Store &store, Store::Target target, QSqlQuery &&query)
        : m_store(&store)
        , m_target(target)
        , m_query(std::move(query))
    { }
    // Binds values in order to the ? placeholders and runs the statement.
    void exec(const QVariantList &values);

private:
    Store *m_store;
    Store::Target m_target;
    QSqlQuery m_query;
};
