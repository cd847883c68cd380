#include "store.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"

#include <QSqlError>
#include <QtGlobal>

#include <atomic>

namespace {

std::atomic<int> storeCounter {0};

QString errorText(const QSqlError &error)
{
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

// Server tables in the MySQL dialect, local tables in the SQLite dialect, each as
// "CREATE TABLE if not exists" + name + " (" + column fragments.
QString serverMarkt()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ")
        + "name varchar(30) DEFAULT NULL, " + "PRIMARY KEY (nr), " + "KEY k_name (name))";
}
QString serverListe()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ") + "menge int(4) DEFAULT 1, "
        + "urgent int(2) DEFAULT 0, " + "isdone int(2) DEFAULT 0, "
        + "markt varchar(30) DEFAULT NULL, " + "bezeichnung varchar(50) DEFAULT NULL, "
        + "preis float(9,2) DEFAULT 0.00, " + "PRIMARY KEY (nr), " + "KEY k_markt (markt))";
}
QString serverStandard()
{
    return QStringLiteral("nr bigint(20) NOT NULL AUTO_INCREMENT, ")
        + "markt varchar(30) DEFAULT NULL, " + "bezeichnung varchar(50) DEFAULT NULL, "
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

// A statement ready to run: plain text without values, prepared with its values bound
// otherwise (one round trip fewer on the server for statements without values).
QSqlQuery run(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else if (query.prepare(sql)) {
        bindAll(query, values);
        ok = query.exec();
    }
    if (!ok)
        throw StoreError(errorText(query.lastError()));
    return query;
}

} // namespace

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
    if (!m_server.isOpen())
        throw StoreError(QStringLiteral("Keine Verbindung zum MySQL-Server."));
    return m_server;
}

void Store::Call_LokaleDaten()
{
    mysqlActive = false;
    m_server.close();
    if (!openLocalDB())
        throw LocalFileError(localPath(), m_localError);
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
    // An unreachable server must not freeze the window for long; a connection that
    // drops later fails its statement instead of hanging.
    m_server.setConnectOptions(QStringLiteral(
        "MYSQL_OPT_CONNECT_TIMEOUT=3;MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60"));
    if (!m_server.open())
        throw StoreError(errorText(m_server.lastError()));
    // quoteSQL only doubles single quotes; without this a backslash in a name would
    // escape the closing quote on the server.
    QSqlQuery mode(m_server);
    if (!mode.exec(
            QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), "
                           "'NO_BACKSLASH_ESCAPES')"))) {
        const QString text = errorText(mode.lastError());
        m_server.close();
        throw StoreError(text);
    }
}

bool Store::connectStore()
{
    mysqlSelected = iniReadInteger(iniDir, settingsSection, QStringLiteral("useMySql"), 0) == 1;
    if (!mysqlSelected) {
        mysqlActive = false;
        Call_LokaleDaten();
        setLink(false);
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
        execOn(Target::Server, createStatement(tabMarkt, serverMarkt()));
        execOn(Target::Server, createStatement(tabListe, serverListe()));
        execOn(Target::Server, createStatement(tabStandard, serverStandard()));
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

void Store::execOn(Target target, const QString &sql, const QVariantList &values)
{
    run(connection(target), sql, values);
}

ResultSet Store::openOn(Target target, const QString &sql, const QVariantList &values)
{
    return ResultSet(run(connection(target), sql, values));
}

void Store::execSQL(const QString &sql, const QVariantList &values)
{
    execOn(active(), sql, values);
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
        throw StoreError(errorText(query.lastError()));
    return PreparedStatement(std::move(query));
}

void PreparedStatement::exec(const QVariantList &values)
{
    bindAll(m_query, values);
    if (!m_query.exec())
        throw StoreError(errorText(m_query.lastError()));
}

qlonglong Store::insertSQL(const QString &sql, const QVariantList &values)
{
    return run(connection(active()), sql, values).lastInsertId().toLongLong();
}

void Store::transaction(Target target, const std::function<void()> &body)
{
    QSqlDatabase &db = connection(target);
    if (!db.transaction())
        throw StoreError(errorText(db.lastError()));
    try {
        body();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString text = errorText(db.lastError());
        db.rollback();
        throw StoreError(text);
    }
}
