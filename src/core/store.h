#pragma once

#include "resultset.h"
#include "storeerror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

// A statement prepared once and run many times with different values (bulk copies).
class PreparedStatement
{
public:
    explicit PreparedStatement(QSqlQuery &&query)
        : m_query(std::move(query))
    { }
    // Binds values in order to the ? placeholders and runs the statement.
    void exec(const QVariantList &values);

private:
    QSqlQuery m_query;
};

// Owns both connections: the local SQLite file and the MySQL/MariaDB server. Exactly one
// of them is the active store (mysqlActive); execSQL and openSQL route every statement to
// it. Failed statements throw StoreError.
class Store
{
public:
    enum class Target { Local, Server };

    Store();
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    bool mysqlActive = false; // the server is the active store
    bool mysqlSelected = false; // the settings select the server (useMySql = 1)

    // The server values last read by buildConnectString.
    QString mysqlServer, mysqlDatabase, mysqlPort, mysqlUser, mysqlPassword;
    QString mysqlConnectString;

    // Told after every choice of the store whether the server is now active (the lamps).
    std::function<void(bool serverActive)> linkChanged;

    bool buildConnectString();
    bool connectStore();
    void Call_LokaleDaten();
    bool openLocalDB();
    void createTables();
    // The CREATE TABLE statement of one of the program's tables (tabMarkt, tabListe or
    // tabStandard) in the dialect of target, made under the name `as` (scratch tables).
    static QString createTableSQL(Target target, const QString &table, const QString &as);

    // values are bound in order to the statement's ? placeholders: they never become
    // part of its text. A null QString is bound as an empty text, not as NULL.
    void execSQL(const QString &sql, const QVariantList &values = {});
    ResultSet openSQL(const QString &sql, const QVariantList &values = {});
    // An INSERT; returns the number the store gave the new row.
    qlonglong insertSQL(const QString &sql, const QVariantList &values);

    // The same on a named store, whichever is active (data copies, tests).
    void execOn(Target target, const QString &sql, const QVariantList &values = {});
    PreparedStatement prepareOn(Target target, const QString &sql);
    ResultSet openOn(Target target, const QString &sql, const QVariantList &values = {});

    // Runs body inside one transaction of the given store: all or nothing.
    void transaction(Target target, const std::function<void()> &body);
    void transaction(const std::function<void()> &body) { transaction(active(), body); }

    Target active() const { return mysqlActive ? Target::Server : Target::Local; }
    QSqlDatabase database(Target target);
    QString localPath() const;

private:
    QSqlDatabase &local(); // connects on first use
    QSqlDatabase &server();
    QSqlDatabase &connection(Target target);
    void connectServer();
    void setLink(bool serverActive);

    QString m_localName;
    QString m_serverName;
    QString m_localError;
    QSqlDatabase m_local;
    QSqlDatabase m_server;
};
