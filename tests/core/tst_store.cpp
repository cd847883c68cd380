// The store: both connections, the schema in both dialects, routing, quoting, errors.
#include "globals.h"
#include "inifile.h"
#include "serverfaults.h"
#include "store.h"
#include "testenv.h"
#include "textutil.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The store's error text for what runs in action; empty when it succeeds.
QString errorOf(const std::function<void()> &action)
{
    // Only a StoreError is caught and turned into its text; any other exception thrown by the
    // action leaves this helper unchanged, and an action that returns normally yields the empty
    // string.
    try {
        action();
    } catch (const StoreError &e) {
        return e.text();
    }
    return {};
}

// A server whose own sql_mode lets values through that its tables cannot hold, as many
// installations are set up; the test server's setting comes back afterwards.
class LenientServer
{
public:
    // The server's global sql_mode is read before it is cleared, so the destructor can put back
    // exactly what was there; only sessions opened after this point see the empty mode.
    explicit LenientServer(const ServerEnv &server)
        : m_admin(server)
        , m_mode(m_admin.value("select @@global.sql_mode"))
    {
        m_admin.exec("set global sql_mode = ''");
    }
    // Runs when the test function returns, after any store declared later has been destroyed, so
    // the restored mode never affects a store that is still open.
    ~LenientServer() { m_admin.exec("set global sql_mode = '" + m_mode + "'"); }

private:
    // Declared before m_mode on purpose: members are initialised in declaration order, and
    // m_mode's initialiser already queries through m_admin.
    ServerClient m_admin;
    QString m_mode;
};

} // namespace

// Each slot builds its own store through makeStore or by hand, on the global data and settings
// directories pointed at one temporary folder.
class TestStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every value passed to linkChanged or connectionChanged, in the order of the calls; tests
    // compare whole sequences, e.g. {true, false, true} for connected, lost, connected again.
    std::vector<bool> m_lamps;

    // A store on a fresh data directory; with a server, the settings select it.
    std::unique_ptr<Store> makeStore(const std::optional<ServerEnv> &server)
    {
        // Both the local database and the settings file are removed, so no table, row or server
        // choice from an earlier test leaks into this one.
        QFile::remove(m_dir.path() + "/palunka.db");
        QFile::remove(m_dir.path() + "/palunka.ini");
        // dataDir and iniDir are globals the store reads, so this assignment redirects every later
        // store in the process as well.
        dataDir = iniDir = m_dir.path() + u'/';
        if (server) {
            // Dropping the server tables first makes createTables build them from nothing, which
            // the exact-column checks depend on.
            dropServerTables(*server);
            writeServerSettings(dataDir, *server);
        }
        auto store = std::make_unique<Store>();
        // Cleared before the callbacks are set, so the recorded sequence starts with this store's
        // first connect.
        m_lamps.clear();
        store->linkChanged = [this](bool on) { m_lamps.push_back(on); };
        // Both callbacks feed the same vector, so a test sees one merged sequence and cannot tell
        // which callback fired.
        store->connectionChanged = store->linkChanged;
        // The order matters: the connect string must be built from the settings before
        // connectStore uses it, and createTables then works on whichever side is active.
        store->buildConnectString();
        store->connectStore();
        store->createTables();
        return store;
    }

    // Reads only the first column of each row, as text, on the given side, whatever the active
    // side is; a query with no rows gives an empty list.
    QStringList texts(Store &store, Store::Target target, const QString &sql)
    {
        QStringList out;
        for (ResultSet rs = store.openOn(target, sql); !rs.eof(); rs.next())
            out << rs.value(0).toString();
        return out;
    }

private Q_SLOTS:
    // Points the program's file names at the temporary folder once, before any test slot runs.
    void initTestCase() { useProgramNames(m_dir.path() + u'/'); }

    // Apostrophes are doubled, the empty text becomes two quotes, and a backslash is left as it
    // is, so "a\b" comes back as 'a\b'.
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
        // Without a server only the local file is used, so exactly one lamp value, false, is
        // expected.
        auto store = makeStore(std::nullopt);
        QVERIFY(!store->mysqlActive);
        QCOMPARE(m_lamps, std::vector<bool>({false}));
        // The stored CREATE statement of one table is compared as text; if the table were missing,
        // the join would give an empty string and the comparison would fail.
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
        // Each column becomes "name type nullable default extra", with "-" for a missing default;
        // an empty extra still leaves its separating space, which is why "menge int(4) YES 1 "
        // ends in a blank.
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
        // Lists every secondary index by table and name, excluding PRIMARY, sorted by the
        // concatenated text so the expected order is fixed.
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
        // With the server active the insert goes there only; the next two reads check both sides
        // directly.
        store->execSQL("insert into markt (nr,name) values (0,'Server')");
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt"),
                 QStringList({"Server"}));
        QCOMPARE(texts(*store, Store::Target::Local, "select name from markt"), QStringList());

        // Switched to the local file: statements stay there.
        iniWriteInteger(iniDir, settingsSection, "useMySql", 0);
        // The settings now choose the local file, so connectStore reports no server connection and
        // the lamp goes to false.
        QVERIFY(!store->connectStore());
        QCOMPARE(m_lamps.back(), false);
        store->execSQL("insert into markt (nr,name) values (1,'Lokal')");
        QCOMPARE(texts(*store, Store::Target::Local, "select name from markt"),
                 QStringList({"Lokal"}));

        // A second store on the server still sees only its own row.
        iniWriteInteger(iniDir, settingsSection, "useMySql", 1);
        // A fresh store reads useMySql = 1 and connects to the server; it must not see the row
        // written to the local file.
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
        // The texts cover a doubled quote, a trailing backslash, an injection-like sequence,
        // letters outside ASCII including one beyond the basic plane, surrounding blanks and the
        // empty text.
        const QStringList names
            = {"it's", "back\\", "\\'; drop table markt; --", "Äpfel 😀", "   blanks   ", ""};
        // Numbers start at 1 and follow list order, so "order by nr" must give back the list
        // exactly.
        int nr = 1;
        for (const QString &name : names)
            store->execSQL(QString("insert into markt (nr,name) values (%1,%2)")
                               .arg(nr++)
                               .arg(quoteSQL(name)));
        // Read from whichever side the store made active, so the same check serves both rows of
        // the data table.
        QCOMPARE(texts(*store, store->active(), "select name from markt order by nr"), names);
    }

    void unreachableServerLeavesLocalActive()
    {
        QFile::remove(m_dir.path() + "/palunka.ini");
        QFile::remove(m_dir.path() + "/palunka.db");
        dataDir = iniDir = m_dir.path() + u'/';
        // The settings select a server at an address and port the test expects to fail on connect,
        // so the store keeps the server selected but not active.
        iniWriteInteger(iniDir, settingsSection, "useMySql", 1);
        iniWriteString(iniDir, settingsSection, "server", "127.0.0.1");
        iniWriteString(iniDir, settingsSection, "port", "1");
        Store store;
        // Only linkChanged is hooked here, so just its calls are recorded.
        m_lamps.clear();
        store.linkChanged = [this](bool on) { m_lamps.push_back(on); };
        store.buildConnectString();
        QVERIFY(!store.connectStore());
        QVERIFY(store.mysqlSelected);
        QVERIFY(!store.mysqlActive);
        QCOMPARE(m_lamps.back(), false);
        // The local file connects on first use.
        store.createTables();
        // Succeeds on the local file although the settings still name the server, because
        // mysqlActive is false.
        store.execSQL("insert into markt (nr,name) values (1,'x')");
        QCOMPARE(texts(store, Store::Target::Local, "select name from markt"), QStringList({"x"}));
    }

    void connectStringFromSettings()
    {
        // Only the settings file is removed, so buildConnectString has to fall back on its
        // built-in values.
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
            // Reached only when execSQL returns without throwing.
            QFAIL("no error");
        } catch (const StoreError &e) {
            // The store's message must carry the server's or file's own text naming the table; the
            // text is printed when the check fails.
            QVERIFY2(e.text().contains("nosuchtable"), qPrintable(e.text()));
        }
        // A query through openSQL must fail the same way an execSQL statement does.
        QVERIFY_THROWS_EXCEPTION(StoreError, store->openSQL("select * from nosuchtable"));
    }

    // A lenient server would store "?" for a character its table lacks, or cut a long name,
    // without a word; the program's session refuses both.
    void serverRefusesWhatItCannotHold_data()
    {
        // Each row gives the table's character set, the text to insert and the start of the
        // expected German message.
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("characters Latin-1 lacks")
            << "latin1"
            << "Żółć gęślą"
            << "Der Server kann ein Zeichen dieses Textes nicht speichern: ";
        QTest::newRow("name longer than its column")
            << "utf8mb4" << QString(51, u'x') << "Der Text ist zu lang für den Server: ";
    }
    void serverRefusesWhatItCannotHold()
    {
        REQUIRE_SERVER(server);
        QFETCH(QString, charset);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Made before the store so the store's session is opened while the global mode is empty,
        // and restored only after the store is gone.
        LenientServer lenient(server);
        auto store = makeStore(server);
        // Converting the table to Latin-1 makes it unable to hold the Polish letters in the first
        // row's name.
        store->execSQL("alter table palist convert to character set " + charset);
        const QString error = errorOf([&] {
            // The name is bound as a parameter, so the refusal comes from the server's check and
            // not from quoting.
            store->execSQL("insert into palist (nr,markt,bezeichnung) values (1,'REWE',?)", {name});
        });
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        // An empty table proves no shortened or replaced version of the row was stored.
        QCOMPARE(texts(*store, Store::Target::Server, "select bezeichnung from palist"),
                 QStringList());
        // What the table can hold goes in.
        store->execSQL("insert into palist (nr,markt,bezeichnung) values (2,'REWE','Käse')");
        // A row that fits is stored unchanged, umlaut included, even after the Latin-1 conversion.
        QCOMPARE(texts(*store, Store::Target::Server, "select bezeichnung from palist"),
                 QStringList({"Käse"}));
    }

    // Another client holding the rows or the whole table makes the action end with a
    // message after a few seconds, not after a minute or a day; nothing changes.
    void lockedDataEndsTheActionInSeconds_data()
    {
        // Held locks come in two kinds: rows in an open transaction, or the whole table.
        QTest::addColumn<HeldLock::Kind>("kind");
        QTest::newRow("rows held by another transaction") << HeldLock::Kind::Rows;
        QTest::newRow("table locked by another client") << HeldLock::Kind::Table;
    }
    void lockedDataEndsTheActionInSeconds()
    {
        REQUIRE_SERVER(server);
        QFETCH(HeldLock::Kind, kind);
        auto store = makeStore(server);
        store->execSQL("insert into markt (nr,name) values (1,'A')");
        QString error;
        QElapsedTimer clock;
        {
            // The lock lives only in this block, so it is released right after the update has
            // failed and before the row is read back.
            HeldLock lock(server, kind, "markt");
            QVERIFY(lock.isHeld());
            clock.start();
            error = errorOf([&] { store->execSQL("update markt set name='B' where nr=1"); });
        }
        QVERIFY2(error.startsWith("Die Daten sind auf dem Server gerade gesperrt: "),
                 qPrintable(error));
        // 15000 ms is the bound for "seconds"; the elapsed time is printed when it is exceeded.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        // The connection is still good, and the row as it was.
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt"),
                 QStringList({"A"}));
        // A lock error does not break the connection, so the lamp never changed after the first
        // true.
        QCOMPARE(m_lamps, std::vector<bool>({true}));
    }

    // A server that stops answering ends the action after a few seconds with a German
    // message; when it answers again, the next action connects anew.
    void hangingServerEndsTheActionInSeconds()
    {
        REQUIRE_SERVER(server);
        auto store = makeStore(server);
        store->execSQL("insert into markt (nr,name) values (1,'A')");
        QString error;
        QElapsedTimer clock;
        {
            // The server stays paused only inside this block; it answers again once the block
            // ends.
            PausedServer paused(server);
            QVERIFY(paused.isPaused());
            clock.start();
            error = errorOf([&] { store->openSQL("select name from markt"); });
        }
        QVERIFY2(error.startsWith("Die Verbindung zum Server ist unterbrochen: "),
                 qPrintable(error));
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        // The hang is reported as a lost link, so false follows the first true.
        QCOMPARE(m_lamps, std::vector<bool>({true, false}));
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt"),
                 QStringList({"A"}));
        // The next query reconnects on its own, and the lamp goes back to true.
        QCOMPARE(m_lamps, std::vector<bool>({true, false, true}));
    }

    // A connection that breaks off in the middle of a transaction: nothing of it stays,
    // the next action connects again with the same session, and a server that does not
    // come back is reported and tried again by the action after that.
    void lostConnectionIsToldAndMadeAgain()
    {
        REQUIRE_SERVER(server);
        auto store = makeStore(server);
        store->execSQL("insert into markt (nr,name) values (1,'A')");
        QString error = errorOf([&] {
            store->transaction([&] {
                store->execSQL("update markt set name='B' where nr=1");
                // The connection is killed between the two statements, so the insert after it
                // fails and the update before it must be undone.
                QVERIFY(killServerConnection(*store, server));
                store->execSQL("insert into markt (nr,name) values (2,'C')");
            });
        });
        QVERIFY2(error.startsWith("Die Verbindung zum Server ist unterbrochen: "),
                 qPrintable(error));
        // A lost connection does not switch the store to the local file.
        QVERIFY(store->mysqlActive);
        QCOMPARE(m_lamps, std::vector<bool>({true, false}));

        // Connected again, with backslashes taken literally as before.
        store->execSQL("insert into markt (nr,name) values (3," + quoteSQL("back\\") + ")");
        // The insert after the error has reconnected, so the lamp shows true again.
        QCOMPARE(m_lamps, std::vector<bool>({true, false, true}));
        // Row 2 never arrived and row 1 still reads "A", so the broken transaction left nothing;
        // the backslash stayed literal after reconnecting.
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt order by nr"),
                 QStringList({"A", "back\\"}));

        QVERIFY(killServerConnection(*store, server));
        // The first query after a second kill fails, since the store only notices the lost
        // connection then.
        QVERIFY(!errorOf([&] { store->openSQL("select name from markt"); }).isEmpty());
        {
            PausedServer paused(server);
            QVERIFY(paused.isPaused());
            error = errorOf([&] { store->openSQL("select name from markt"); });
        }
        // With the server paused, reconnecting fails too, and this gives a different message from
        // a connection that merely broke.
        QVERIFY2(error.startsWith("Die Verbindung zum Server kann nicht wiederhergestellt "
                                  "werden: "),
                 qPrintable(error));
        // The store does not switch by itself; the lamp stays red until the server is back.
        QVERIFY(store->mysqlActive);
        QCOMPARE(m_lamps.back(), false);
        QCOMPARE(texts(*store, Store::Target::Server, "select name from markt order by nr"),
                 QStringList({"A", "back\\"}));
        // Once the server answers again, the next query reconnects and the lamp turns true.
        QCOMPARE(m_lamps.back(), true);

        // Going on with the local file: the red lamp, the settings still name the server.
        store->useLocalFile();
        // useLocalFile changes only the active side; the server remains selected and the settings
        // file is not written.
        QVERIFY(!store->mysqlActive);
        QVERIFY(store->mysqlSelected);
        QCOMPARE(m_lamps.back(), false);
        // Read with a default of 0, so getting 1 proves the stored setting still names the server.
        QCOMPARE(iniReadInteger(iniDir, settingsSection, "useMySql", 0), 1);
    }

    void transactionIsAllOrNothing_data() { addStoreRows(); }
    void transactionIsAllOrNothing()
    {
        FETCH_STORE(env);
        auto store = makeStore(env);
        store->execSQL("insert into markt (nr,name) values (1,'A')");
        // The third statement fails, so the update and insert before it must both be rolled back.
        QVERIFY_THROWS_EXCEPTION(StoreError, store->transaction([&] {
            store->execSQL("update markt set name='B' where nr=1");
            store->execSQL("insert into markt (nr,name) values (2,'C')");
            store->execSQL("insert into nosuchtable values (1)");
        }));
        QCOMPARE(texts(*store, store->active(), "select name from markt order by nr"),
                 QStringList({"A"}));
        // A transaction whose statements all succeed keeps its change.
        store->transaction([&] { store->execSQL("update markt set name='B' where nr=1"); });
        QCOMPARE(texts(*store, store->active(), "select name from markt"), QStringList({"B"}));
    }
};

// Starts the tests with a non-GUI application object, which the store needs for its database
// connections.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
