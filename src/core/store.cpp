#include "store.h"
#include "datafiles.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

namespace {

std::atomic<int> storeCounter {0};

// A paused server or a broken network ends a statement after this long instead of freezing
// the window.
constexpr int serverTimeoutSeconds = 10;
// Waits for rows or tables that another client holds end a little sooner, so that the
// server answers with its own error before the read above gives up on the connection.
constexpr int lockWaitSeconds = 8;

QString errorText(const QSqlError &error)
{
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

int errorCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt();
}

// Error numbers of the MySQL/MariaDB client and server that mean the connection is gone.
bool connectionLost(int code)
{
    switch (code) {
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
    case 2006: // the server has gone away
    case 2013: // lost during the statement, or a read or write time-out
    case 2055: // lost, with the system's reason
    case 4031: // disconnected for inactivity
        return true;
    default:
        return false;
    }
}

// What the server's most frequent refusals mean, in the user's words; empty for others.
QString serverReason(int code)
{
    switch (code) {
    case 1205:
        return QStringLiteral("Die Daten sind auf dem Server gerade gesperrt");
    case 1366:
        return QStringLiteral("Der Server kann ein Zeichen dieses Textes nicht speichern");
    case 1406:
        return QStringLiteral("Der Text ist zu lang für den Server");
    case 1264:
        return QStringLiteral("Die Zahl ist zu groß für den Server");
    default:
        return {};
    }
}

QString varchar(const char *column, int length)
{
    return QStringLiteral("%1 varchar(%2) DEFAULT NULL, ").arg(QLatin1String(column)).arg(length);
}

// Server tables in the MySQL dialect, local tables in the SQLite dialect, each as
// "CREATE TABLE if not exists" + name + " (" + column fragments.
QString serverMarkt()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ")
        + varchar("name", Store::marketNameMax) + "PRIMARY KEY (nr), " + "KEY k_name (name))";
}
QString serverListe()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ") + "menge int(4) DEFAULT 1, "
        + "urgent int(2) DEFAULT 0, " + "isdone int(2) DEFAULT 0, "
        + varchar("markt", Store::marketNameMax) + varchar("bezeichnung", Store::itemNameMax)
        + "preis float(9,2) DEFAULT 0.00, " + "PRIMARY KEY (nr), " + "KEY k_markt (markt))";
}
QString serverStandard()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ")
        + varchar("markt", Store::marketNameMax) + varchar("bezeichnung", Store::itemNameMax)
        + "preis float(9,2) DEFAULT 0.00, " + "PRIMARY KEY (nr), " + "KEY k_standard (markt))";
}
QString localMarkt()
{
    return QStringLiteral("nr integer Primary Key AUTOINCREMENT, ") + "name text DEFAULT NULL)";
}
QString localListe()
{
    return QStringLiteral("nr integer Primary Key AUTOINCREMENT, ") + "menge integer DEFAULT 1, "
        + "urgent integer DEFAULT 0, " + "isdone integer DEFAULT 0, " + "markt text DEFAULT NULL, "
        + "bezeichnung text DEFAULT NULL, " + "preis real DEFAULT 0.00)";
}
QString localStandard()
{
    return QStringLiteral("nr integer Primary Key AUTOINCREMENT, ") + "markt text DEFAULT NULL, "
        + "bezeichnung text DEFAULT NULL, " + "preis real DEFAULT 0.00)";
}

QString createStatement(const QString &table, const QString &columns)
{
    return QStringLiteral("CREATE TABLE if not exists ") + table + " (" + columns;
}

void bindAll(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &value : values) {
        // Qt binds a null QString as NULL; the program's texts are never NULL.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
}

} // namespace

// A statement ready to run: plain text without values, prepared with its values bound
// otherwise (one round trip fewer on the server for statements without values).
QSqlQuery Store::run(Target target, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(connection(target));
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else if (query.prepare(sql)) {
        bindAll(query, values);
        ok = query.exec();
    }
    if (!ok)
        fail(target, query.lastError());
    return query;
}

void Store::fail(Target target, const QSqlError &error)
{
    const QString text = errorText(error);
    const int code = errorCode(error);
    if (target == Target::Server && connectionLost(code)) {
        // The server rolls back an open transaction. The window goes on; the next use of
        // the server connects again.
        const bool wasLost = m_serverLost;
        m_serverLost = true;
        m_lostText = text;
        if (!wasLost && connectionChanged)
            connectionChanged(false);
        throw ConnectionLostError(text, code);
    }
    const QString reason = target == Target::Server ? serverReason(code) : QString();
    throw StoreError(reason.isEmpty() ? text : reason + QStringLiteral(": ") + text, code);
}

Store::Store()
{
    const int n = ++storeCounter;
    m_localName = QStringLiteral("palunka-local-%1").arg(n);
    m_serverName = QStringLiteral("palunka-server-%1").arg(n);
    m_local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_localName);
    m_server = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_serverName);
}

Store::~Store()
{
    m_local.close();
    m_server.close();
    m_local = QSqlDatabase();
    m_server = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_localName);
    QSqlDatabase::removeDatabase(m_serverName);
}

QString Store::localPath() const
{
    return dataDir + dbFileName;
}

void Store::setLink(bool serverActive)
{
    if (linkChanged)
        linkChanged(serverActive);
}

bool Store::openLocalDB()
{
    m_local.close();
    // SQLite would create a new file under the umask, readable by everyone.
    createPrivateFile(localPath());
    m_local.setDatabaseName(localPath());
    if (!m_local.open()) {
        m_localError = errorText(m_local.lastError());
        return false;
    }
    // SQLite opens any file lazily; a file of random bytes only fails on first read.
    QSqlQuery probe(m_local);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        m_localError = errorText(probe.lastError());
        probe = QSqlQuery();
        m_local.close();
        return false;
    }
    m_localError.clear();
    return true;
}

QSqlDatabase &Store::local()
{
    if (!m_local.isOpen() && !openLocalDB())
        throw LocalFileError(localPath(), m_localError);
    return m_local;
}

QSqlDatabase &Store::server()
{
    if (m_serverLost && m_serverTransaction) {
        // Statements after the loss must not run outside the transaction they belong to.
        throw ConnectionLostError(m_lostText, 2013);
    }
    if (m_serverLost) {
        // One attempt per use: a server that is back serves again, one that is not is
        // reported, and the next action tries once more.
        try {
            connectServer();
        } catch (const StoreError &e) {
            throw ServerUnreachableError(e.text(), e.code());
        }
        m_serverLost = false;
        // The new connection has none of the old one's session tables, where the undo
        // history keeps its rows.
        history.clear();
        if (connectionChanged)
            connectionChanged(true);
    }
    if (!m_server.isOpen())
        throw StoreError(QStringLiteral("Keine Verbindung zum MySQL-Server."));
    return m_server;
}

void Store::Call_LokaleDaten()
{
    history.clear();
    mysqlActive = false;
    m_serverLost = false;
    m_server.close();
    if (!openLocalDB())
        throw LocalFileError(localPath(), m_localError);
}

void Store::useLocalFile()
{
    Call_LokaleDaten();
    setLink(false);
}

bool Store::buildConnectString()
{
    mysqlServer = iniReadString(iniDir, settingsSection, QStringLiteral("server"),
                                QStringLiteral("localhost"));
    mysqlDatabase = iniReadString(iniDir, settingsSection, QStringLiteral("database"),
                                  QStringLiteral("palunka"));
    mysqlPort
        = iniReadString(iniDir, settingsSection, QStringLiteral("port"), QStringLiteral("3306"));
    mysqlUser
        = iniReadString(iniDir, settingsSection, QStringLiteral("user"), QStringLiteral("root"));
    mysqlPassword = readStoredPassword(
        iniReadString(iniDir, settingsSection, QStringLiteral("pwd"), QStringLiteral("forlimast")));
    mysqlConnectString = QStringLiteral("User ID=") + mysqlUser + ";Password=" + mysqlPassword
        + ";Data Source=" + mysqlServer + ";Database=" + mysqlDatabase + ";Port=" + mysqlPort
        + ";Login Prompt=False";
    return true;
}

void Store::connectServer()
{
    m_server.close();
    bool portOk = false;
    const int port = mysqlPort.trimmed().toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        throw StoreError(QStringLiteral("Ungültiger Port: %1").arg(mysqlPort));
    m_server.setHostName(mysqlServer);
    m_server.setPort(port);
    m_server.setDatabaseName(mysqlDatabase);
    m_server.setUserName(mysqlUser);
    m_server.setPassword(mysqlPassword);
    // An unreachable server must not freeze the window for long, nor a server that stops
    // answering during a statement. No automatic reconnect: it would lose the session's
    // settings below and the open transaction without a word.
    m_server.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=%1;"
                       "MYSQL_OPT_WRITE_TIMEOUT=%1")
            .arg(serverTimeoutSeconds));
    if (!m_server.open())
        throw StoreError(errorText(m_server.lastError()), errorCode(m_server.lastError()));
    // quoteSQL only doubles single quotes; without NO_BACKSLASH_ESCAPES a backslash in a
    // name would escape the closing quote on the server. STRICT_ALL_TABLES makes a server
    // that is lenient by default refuse a value it cannot hold (a character its table's
    // character set lacks, a name too long) instead of storing "?" or a cut text. The undo
    // history has the server write a command's rows into one text, longer than the
    // default limit of such texts.
    QSqlQuery session(m_server);
    if (!session.exec(QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', "
                                     "NULLIF(@@SESSION.sql_mode, ''), 'NO_BACKSLASH_ESCAPES', "
                                     "'STRICT_ALL_TABLES'), "
                                     "SESSION group_concat_max_len = 1073741824, "
                                     "SESSION innodb_lock_wait_timeout = %1, "
                                     "SESSION lock_wait_timeout = %1")
                          .arg(lockWaitSeconds))) {
        const QSqlError error = session.lastError();
        session = QSqlQuery();
        m_server.close();
        throw StoreError(errorText(error), errorCode(error));
    }
    ++m_serverConnections;
    // MySQL 8 keeps the tables' last write times (which live lists ask for) in a cache for
    // a day unless told not to; MariaDB has neither the cache nor the setting.
    QSqlQuery(m_server).exec(QStringLiteral("SET SESSION information_schema_stats_expiry = 0"));
}

bool Store::connectStore()
{
    // A step taken back on another store than it ran on would write to the wrong place.
    history.clear();
    m_serverLost = false;
    mysqlSelected = iniReadInteger(iniDir, settingsSection, QStringLiteral("useMySql"), 0) == 1;
    if (!mysqlSelected) {
        useLocalFile();
        return false;
    }
    mysqlActive = true;
    setLink(true);
    try {
        connectServer();
    } catch (const StoreError &) {
        // No message: the lamp is the only sign; the local file connects on first use.
        mysqlActive = false;
        setLink(false);
    }
    return mysqlActive;
}

void Store::createTables()
{
    if (mysqlActive) {
        // The server checks the CREATE right even for a table that exists: an account
        // without it can still work with tables made for it, so only missing ones are made.
        QStringList present;
        for (ResultSet rs
             = openOn(Target::Server,
                      QStringLiteral("select table_name from information_schema.tables "
                                     "where table_schema = database() and "
                                     "table_name in (?, ?, ?)"),
                      {tabMarkt, tabListe, tabStandard});
             !rs.eof(); rs.next())
            present << rs.value(0).toString();
        for (const auto &[table, columns] :
             {std::pair {tabMarkt, serverMarkt()}, std::pair {tabListe, serverListe()},
              std::pair {tabStandard, serverStandard()}}) {
            if (!present.contains(table))
                execOn(Target::Server, createStatement(table, columns));
        }
    }
    execOn(Target::Local, createStatement(tabMarkt, localMarkt()));
    execOn(Target::Local, createStatement(tabListe, localListe()));
    execOn(Target::Local, createStatement(tabStandard, localStandard()));
}

QString Store::createTableSQL(Target target, const QString &table, const QString &as)
{
    const bool server = target == Target::Server;
    if (table == tabMarkt)
        return createStatement(as, server ? serverMarkt() : localMarkt());
    if (table == tabListe)
        return createStatement(as, server ? serverListe() : localListe());
    if (table == tabStandard)
        return createStatement(as, server ? serverStandard() : localStandard());
    throw StoreError(QStringLiteral("Unbekannte Tabelle: %1").arg(table));
}

QSqlDatabase Store::database(Target target)
{
    return connection(target);
}

QSqlDatabase &Store::connection(Target target)
{
    return target == Target::Server ? server() : local();
}

qlonglong Store::execOn(Target target, const QString &sql, const QVariantList &values)
{
    return run(target, sql, values).numRowsAffected();
}

ResultSet Store::openOn(Target target, const QString &sql, const QVariantList &values)
{
    return ResultSet(run(target, sql, values));
}

qlonglong Store::execSQL(const QString &sql, const QVariantList &values)
{
    return execOn(active(), sql, values);
}

ResultSet Store::openSQL(const QString &sql, const QVariantList &values)
{
    return openOn(active(), sql, values);
}

PreparedStatement Store::prepareOn(Target target, const QString &sql)
{
    QSqlQuery query(connection(target));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(target, query.lastError());
    return PreparedStatement(*this, target, std::move(query));
}

void PreparedStatement::exec(const QVariantList &values)
{
    bindAll(m_query, values);
    if (!m_query.exec())
        m_store->fail(m_target, m_query.lastError());
}

qlonglong Store::insertSQL(const QString &sql, const QVariantList &values)
{
    return run(active(), sql, values).lastInsertId().toLongLong();
}

void Store::transaction(Target target, const std::function<void()> &body)
{
    QSqlDatabase &db = connection(target);
    if (!db.transaction())
        fail(target, db.lastError());
    const bool server = target == Target::Server;
    if (server)
        m_serverTransaction = true;
    const auto ended = qScopeGuard([&] {
        if (server)
            m_serverTransaction = false;
    });
    try {
        body();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        fail(target, error);
    }
}
