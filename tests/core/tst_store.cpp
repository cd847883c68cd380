// The store: both connections, the schema in both dialects, routing, quoting, errors.
#include "globals.h"
#include "inifile.h"
#include "store.h"
#include "testenv.h"
#include "textutil.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<bool> m_lamps;

    // A store on a fresh data directory; with a server, the settings select it.
    std::unique_ptr<Store> makeStore(const std::optional<ServerEnv> &server)
    {
        QFile::remove(m_dir.path() + "/palunka.db");
        QFile::remove(m_dir.path() + "/palunka.ini");
        dataDir = iniDir = m_dir.path() + u'/';
        if (server) {
            dropServerTables(*server);
            writeServerSettings(dataDir, *server);
        }
        auto store = std::make_unique<Store>();
        m_lamps.clear();
        store->linkChanged = [this](bool on) { m_lamps.push_back(on); };
        store->buildConnectString();
        store->connectStore();
        store->createTables();
        return store;
    }

    QStringList texts(Store &store, Store::Target target, const QString &sql)
    {
        QStringList out;
        for (ResultSet rs = store.openOn(target, sql); !rs.eof(); rs.next())
            out << rs.value(0).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { useProgramNames(m_dir.path() + u'/'); }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("apostrophe") << "it's"
                                    << "'it''s'";
        QTest::newRow("empty") << ""
                               << "''";
        QTest::newRow("backslash stays") << "a\\b"
                                         << "'a\\b'";
    }
    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(quoteSQL(text), quoted);
    }

    void localTablesHaveTheExactColumns()
    {
        auto store = makeStore(std::nullopt);
        QVERIFY(!store->mysqlActive);
        QCOMPARE(m_lamps, std::vector<bool>({false}));
        const auto sql = [&](const QString &table) {
            return texts(*store, Store::Target::Local,
                         "select sql from sqlite_master where name = '" + table + "'")
                .join("");
        };
        QCOMPARE(sql("markt"),
                 QString("CREATE TABLE markt (nr integer Primary Key AUTOINCREMENT, name text "
                         "DEFAULT NULL)"));
        QCOMPARE(
            sql("palist"),
            QString("CREATE TABLE palist (nr integer Primary Key AUTOINCREMENT, menge integer "
                    "DEFAULT 1, urgent integer DEFAULT 0, isdone integer DEFAULT 0, markt text "
                    "DEFAULT NULL, bezeichnung text DEFAULT NULL, preis real DEFAULT 0.00)"));
        QCOMPARE(
            sql("standardliste"),
            QString("CREATE TABLE standardliste (nr integer Primary Key AUTOINCREMENT, markt "
                    "text DEFAULT NULL, bezeichnung text DEFAULT NULL, preis real DEFAULT 0.00)"));
        // Running it again changes nothing.
        store->createTables();
    }

    void serverTablesHaveTheExactColumns()
    {
        REQUIRE_SERVER(server);
        auto store = makeStore(server);
        QVERIFY(store->mysqlActive);
        QCOMPARE(m_lamps, std::vector<bool>({true}));
        const auto columns = [&](const QString &table) {
            return texts(
                       *store, Store::Target::Server,
                       "select concat(column_name, ' ', column_type, ' ', is_nullable, ' ', "
                       "coalesce(column_default, '-'), ' ', extra) from information_schema.columns "
                       "where table_schema = database() and table_name = '"
                           + table + "' order by ordinal_position")
                .join(", ");
        };
        QCOMPARE(columns("markt"),
                 QString("nr bigint(20) NO - auto_increment, name varchar(30) YES NULL "));
        QCOMPARE(
            columns("palist"),
            QString("nr bigint(20) NO - auto_increment, menge int(4) YES 1 , urgent int(2) YES 0 , "
                    "isdone int(2) YES 0 , markt varchar(30) YES NULL , "
                    "bezeichnung varchar(50) YES NULL , preis float(9,2) YES 0.00 "));
        QCOMPARE(columns("standardliste"),
                 QString("nr bigint(20) NO - auto_increment, markt varchar(30) YES NULL , "
                         "bezeichnung varchar(50) YES NULL , preis float(9,2) YES 0.00 "));
        QCOMPARE(
            texts(*store, Store::Target::Server,
                  "select concat(table_name, ':', index_name) from information_schema.statistics "
                  "where table_schema = database() and index_name <> 'PRIMARY' order by 1"),
            QStringList({"markt:k_name", "palist:k_markt", "standardliste:k_standard"}));
        // The local tables exist as well.
        QCOMPARE(
            texts(*store, Store::Target::Local,
                  "select name from sqlite_master where type='table' and name not like 'sqlite%' "
                  "order by name"),
            QStringList({"markt", "palist", "standardliste"}));
    }

    void routingNeverTouchesTheOtherStore()
    {
        REQUIRE_SERVER(server);
        auto store = makeStore(server);
        store->execSQL("insert into markt (nr,name) values (0,'Server')");
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt"),
                 QStringList({"Server"}));
        QCOMPARE(texts(*store, Store::Target::Local, "select name from markt"), QStringList());

        // Switched to the local file: statements stay there.
        iniWriteInteger(iniDir, settingsSection, "useMySql", 0);
        QVERIFY(!store->connectStore());
        QCOMPARE(m_lamps.back(), false);
        store->execSQL("insert into markt (nr,name) values (1,'Lokal')");
        QCOMPARE(texts(*store, Store::Target::Local, "select name from markt"),
                 QStringList({"Lokal"}));

        // A second store on the server still sees only its own row.
        iniWriteInteger(iniDir, settingsSection, "useMySql", 1);
        Store check;
        check.buildConnectString();
        QVERIFY(check.connectStore());
        QCOMPARE(texts(check, Store::Target::Server, "select name from markt"),
                 QStringList({"Server"}));
    }

    void awkwardTextsRoundTrip_data() { addStoreRows(); }
    void awkwardTextsRoundTrip()
    {
        FETCH_STORE(env);
        auto store = makeStore(env);
        const QStringList names
            = {"it's", "back\\", "\\'; drop table markt; --", "Äpfel 😀", "   blanks   ", ""};
        int nr = 1;
        for (const QString &name : names)
            store->execSQL(QString("insert into markt (nr,name) values (%1,%2)")
                               .arg(nr++)
                               .arg(quoteSQL(name)));
        QCOMPARE(texts(*store, store->active(), "select name from markt order by nr"), names);
    }

    void unreachableServerLeavesLocalActive()
    {
        QFile::remove(m_dir.path() + "/palunka.ini");
        QFile::remove(m_dir.path() + "/palunka.db");
        dataDir = iniDir = m_dir.path() + u'/';
        iniWriteInteger(iniDir, settingsSection, "useMySql", 1);
        iniWriteString(iniDir, settingsSection, "server", "127.0.0.1");
        iniWriteString(iniDir, settingsSection, "port", "1");
        Store store;
        m_lamps.clear();
        store.linkChanged = [this](bool on) { m_lamps.push_back(on); };
        store.buildConnectString();
        QVERIFY(!store.connectStore());
        QVERIFY(store.mysqlSelected);
        QVERIFY(!store.mysqlActive);
        QCOMPARE(m_lamps.back(), false);
        // The local file connects on first use.
        store.createTables();
        store.execSQL("insert into markt (nr,name) values (1,'x')");
        QCOMPARE(texts(store, Store::Target::Local, "select name from markt"), QStringList({"x"}));
    }

    void connectStringFromSettings()
    {
        QFile::remove(m_dir.path() + "/palunka.ini");
        dataDir = iniDir = m_dir.path() + u'/';
        Store store;
        store.buildConnectString();
        // Without a settings file: the defaults, the password read back reversed.
        QCOMPARE(store.mysqlConnectString,
                 QString("User ID=root;Password=tsamilrof;Data Source=localhost;Database=palunka;"
                         "Port=3306;Login Prompt=False"));
    }

    void rejectedStatementsThrowTheStoreText()
    {
        auto store = makeStore(std::nullopt);
        try {
            store->execSQL("insert into nosuchtable values (1)");
            QFAIL("no error");
        } catch (const StoreError &e) {
            QVERIFY2(e.text().contains("nosuchtable"), qPrintable(e.text()));
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, store->openSQL("select * from nosuchtable"));
    }

    void transactionIsAllOrNothing_data() { addStoreRows(); }
    void transactionIsAllOrNothing()
    {
        FETCH_STORE(env);
        auto store = makeStore(env);
        store->execSQL("insert into markt (nr,name) values (1,'A')");
        QVERIFY_THROWS_EXCEPTION(StoreError, store->transaction([&] {
            store->execSQL("update markt set name='B' where nr=1");
            store->execSQL("insert into markt (nr,name) values (2,'C')");
            store->execSQL("insert into nosuchtable values (1)");
        }));
        QCOMPARE(texts(*store, store->active(), "select name from markt order by nr"),
                 QStringList({"A"}));
        store->transaction([&] { store->execSQL("update markt set name='B' where nr=1"); });
        QCOMPARE(texts(*store, store->active(), "select name from markt"), QStringList({"B"}));
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
