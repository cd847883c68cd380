// The two data copies between the local file and the server, against the real test
// server and a temporary local file.
#include "backups.h"
#include "fulldisk.h"
#include "globals.h"
#include "serverfaults.h"
#include "storeerror.h"
#include "testenv.h"
#include "textutil.h"
#include "transfer.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Target = Store::Target;

namespace {

// Both stores with the program's tables, the server active.
class Stores
{
public:
    explicit Stores(const ServerEnv &server)
        : m_server(server)
    {
        useGermanLocale();
        useProgramNames(m_dir.path() + u'/');
        dropServerTables(server);
        writeServerSettings(dataDir, server);
        reconnect();
    }

    void reconnect()
    {
        store.buildConnectString();
        QVERIFY(store.connectStore());
        store.createTables();
    }

    void exec(Target target, const QString &sql) { store.execOn(target, sql); }

    // The rows of a SELECT as "a|b|c" lines; missing values read "NULL", numbers with a
    // fraction carry two decimals.
    QStringList dump(Target target, const QString &sql)
    {
        QStringList lines;
        QSqlQuery q(store.database(target));
        if (!q.exec(sql))
            throw StoreError(q.lastError().text());
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const int type = v.metaType().id();
                if (v.isNull())
                    fields << QStringLiteral("NULL");
                else if (type == QMetaType::Double || type == QMetaType::Float)
                    fields << QString::number(v.toDouble(), 'f', 2);
                else
                    fields << v.toString();
            }
            lines << fields.join(u'|');
        }
        return lines;
    }

    // Everything a copy may touch on one store.
    QStringList snapshot(Target target)
    {
        return dump(target, QStringLiteral("select * from palist order by nr"))
            + dump(target, QStringLiteral("select * from markt order by nr"))
            + dump(target, QStringLiteral("select * from standardliste order by nr"));
    }

    // The server's tables apart from the backups a copy keeps.
    QStringList serverTables()
    {
        QStringList names;
        for (const QString &line :
             dump(Target::Server,
                  QStringLiteral("select table_name from information_schema.tables"
                                 " where table_schema = database() order by 1"))) {
            if (!line.contains(QLatin1String("_bak_")))
                names << line;
        }
        return names;
    }

    // Ends the store's server connection from a second connection, as a server that
    // stops would.
    std::function<void()> killerOfTheServerConnection()
    {
        const QString id = dump(Target::Server, QStringLiteral("select connection_id()")).first();
        return [this, id, fired = false]() mutable {
            if (fired)
                return;
            fired = true;
            const QString name = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
                db.setHostName(m_server.host);
                db.setPort(m_server.port.toInt());
                db.setUserName(m_server.user);
                db.setPassword(m_server.password);
                QVERIFY(db.open());
                QSqlQuery kill(db);
                QVERIFY(kill.exec(QStringLiteral("KILL ") + id));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        };
    }

    Store store;

private:
    QTemporaryDir m_dir;
    ServerEnv m_server;
};

const QString market30 = QStringLiteral("Märkte-Ж-東京-\"ü\" ").repeated(3).left(30);
const QString item50 = QStringLiteral("Äpfel 'süß' \\ Груши 梨 ").repeated(3).left(50);
// A NUL character, which ends a statement's text on the local file.
const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");

void fillSource(Stores &s, Target source)
{
    const QString insert = QStringLiteral(
        "insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) values ");
    s.exec(source, insert + "(3, 2, 1, 0, 'REWE', 'Milch', 1234.5)");
    s.exec(source, insert + "(7, 1, NULL, NULL, 'REWE', NULL, 0)");
    s.exec(source, insert + R"((8, 5, 0, 1, NULL, 'it''s a \ back\\slash', 0.99))");
    s.exec(source, insert + "(9, NULL, 0, 0, 'ALDI', 'Brot', 0.5)");
    s.store.execOn(source, insert + "(10, 1, 0, 0, 'REWE', ?, 0)", {withNul});
    s.exec(source,
           insert + "(100000, 12, 1, 1, " + quoteSQL(market30) + ", " + quoteSQL(item50)
               + ", 2.5)");
    s.exec(source,
           "insert into markt (nr,name) values (1,'REWE'), (2,'ALDI'), (5," + quoteSQL(market30)
               + "), (6,NULL)");
    s.exec(source,
           "insert into standardliste (nr,markt,bezeichnung,preis) values "
           "(1,'REWE','Quelle',1.5)");
}

// Rows that must be gone after a copy, one of them with a number the source uses too.
void fillTarget(Stores &s, Target target)
{
    s.exec(target,
           "insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) values "
           "(3, 9, 0, 0, 'Alt', 'Alt', 1), (50, 1, 0, 0, 'Weg', 'Nur hier', 3)");
    s.exec(target, "insert into markt (nr,name) values (1,'Alt'), (9,'Weg')");
    s.exec(target,
           "insert into standardliste (nr,markt,bezeichnung,preis) values "
           "(4,'ALDI','Ziel',2.25)");
}

const QStringList expectedListe = {
    "3|2|1|0|REWE|Milch|1234.50",
    "7|1|0|0|REWE||0.00",
    R"(8|5|0|1||it's a \ back\\slash|0.99)",
    "9|NULL|0|0|ALDI|Brot|0.50",
    "10|1|0|0|REWE|" + withNul + "|0.00",
    "100000|12|1|1|" + market30 + "|" + item50 + "|2.50",
};
const QStringList expectedMarkt = {"1|REWE", "2|ALDI", "5|" + market30, "6|"};

// 2500 more entries (nr 200 to 2699): the copy takes several batches.
void addManyRows(Stores &s, Target source)
{
    QString rows;
    for (int nr = 200; nr < 2700; ++nr)
        rows += QStringLiteral("%1(%2, 1, 0, 0, 'REWE', 'Artikel %2', 1.25)")
                    .arg(rows.isEmpty() ? "" : ",")
                    .arg(nr);
    s.exec(source,
           "insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) values " + rows);
}

QString copy(Stores &s, Target to, const transfer::BatchHook &hook = {})
{
    return to == Target::Local ? transfer::serverToLocal(s.store, hook)
                               : transfer::localToServer(s.store, hook);
}

Target other(Target t)
{
    return t == Target::Local ? Target::Server : Target::Local;
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyReplacesTheTarget_data()
    {
        QTest::addColumn<Target>("to");
        QTest::newRow("server to local file") << Target::Local;
        QTest::newRow("local file to server") << Target::Server;
    }
    void copyReplacesTheTarget()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, other(to));
        fillTarget(s, to);
        const QStringList sourceBefore = s.snapshot(other(to));

        copy(s, to);

        QCOMPARE(s.dump(to,
                        "select nr,menge,urgent,isdone,markt,bezeichnung,preis from palist "
                        "order by nr"),
                 expectedListe);
        QCOMPARE(s.dump(to, "select nr,name from markt order by nr"), expectedMarkt);
        // Missing names arrive as empty texts, not as missing values.
        QCOMPARE(s.dump(to,
                        "select count(*) from palist where bezeichnung is null or markt is "
                        "null"),
                 QStringList({"0"}));
        QCOMPARE(s.dump(to, "select * from standardliste"), QStringList({"4|ALDI|Ziel|2.25"}));
        QCOMPARE(s.snapshot(other(to)), sourceBefore);
        // No scratch table is left behind.
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    void emptySourceEmptiesTheTarget_data() { copyReplacesTheTarget_data(); }
    void emptySourceEmptiesTheTarget()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillTarget(s, to);
        copy(s, to);
        QVERIFY(s.dump(to, "select * from palist").isEmpty());
        QVERIFY(s.dump(to, "select * from markt").isEmpty());
        QCOMPARE(s.dump(to, "select count(*) from standardliste"), QStringList({"1"}));
    }

    // Enough rows for several batches; the server connection ends after the first one.
    void serverStoppingMidCopyLeavesTargetAsItWas_data() { copyReplacesTheTarget_data(); }
    void serverStoppingMidCopyLeavesTargetAsItWas()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, other(to));
        addManyRows(s, other(to));
        fillTarget(s, to);
        const QStringList targetBefore = s.snapshot(to);

        QVERIFY_THROWS_EXCEPTION(StoreError, copy(s, to, s.killerOfTheServerConnection()));

        // The program goes on: a new connection finds the target untouched.
        s.reconnect();
        QCOMPARE(s.snapshot(to), targetBefore);
        // The next copy clears what the broken one left behind and succeeds.
        copy(s, to);
        QCOMPARE(s.dump(to, "select count(*) from palist"), QStringList({"2506"}));
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    // A row the server refuses ends the copy with a message that names the entry and the
    // reason, wherever the row lies among the batches; the server keeps its data.
    void rowThatDoesNotFitTheServerIsNamed_data()
    {
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<QString>("message");
        const QString insert = "insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,"
                               "preis) values ";
        const QString item52 = QString("Sahnejoghurt ").repeated(5).left(52);
        QTest::newRow("item name of 52 characters")
            << QStringList({insert + "(150, 1, 0, 0, 'ALDI', '" + item52 + "', 0)"})
            << "Der Eintrag Nr. 150 (Markt „ALDI“, Artikel „" + item52
                + "“) passt nicht auf den Server: Der Artikelname ist länger als 50 Zeichen.";
        QTest::newRow("market name of 31 characters")
            << QStringList({"insert into markt (nr,name) values (7,'" + QString(31, u'M') + "')"})
            << "Der Markt Nr. 7 („" + QString(31, u'M')
                + "“) passt nicht auf den Server: Der Marktname ist länger als 30 Zeichen.";
        QTest::newRow("price beyond the server's column")
            << QStringList({insert + "(2900, 1, 0, 0, 'REWE', 'Gold', 123456789)"})
            << "Der Eintrag Nr. 2900 (Markt „REWE“, Artikel „Gold“) passt nicht auf den "
               "Server: Der Preis ist zu groß für den Server.";
        // A local file written by another program, without the key on nr.
        QTest::newRow("number twice")
            << QStringList({"alter table palist rename to palist_keyed",
                            "create table palist (nr integer, menge integer, urgent integer, "
                            "isdone integer, markt text, bezeichnung text, preis real)",
                            "insert into palist select * from palist_keyed",
                            insert + "(3000, 1, 0, 0, 'ALDI', 'Doppelt', 0)",
                            insert + "(3000, 1, 0, 0, 'ALDI', 'Doppelt', 0)"})
            << "Der Eintrag Nr. 3000 (Markt „ALDI“, Artikel „Doppelt“) passt nicht auf den "
               "Server: Die Nummer 3000 kommt mehrfach vor.";
    }
    void rowThatDoesNotFitTheServerIsNamed()
    {
        REQUIRE_SERVER(server);
        QFETCH(QStringList, local);
        QFETCH(QString, message);
        Stores s(server);
        fillSource(s, Target::Local);
        addManyRows(s, Target::Local);
        for (const QString &sql : local)
            s.exec(Target::Local, sql);
        fillTarget(s, Target::Server);
        const QStringList serverBefore = s.snapshot(Target::Server);
        try {
            transfer::localToServer(s.store);
            QFAIL("the server took a row that does not fit");
        } catch (const StoreError &e) {
            QCOMPARE(e.text(), message + "\nDie Daten auf dem Server sind unverändert.");
        }
        QCOMPARE(s.snapshot(Target::Server), serverBefore);
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    // An account that may create, drop and change rows but not alter tables copies as
    // well, and a failure while the rows are replaced still leaves the server as it was.
    void copyWithoutTheAlterRight()
    {
        REQUIRE_SERVER(server);
        ServerClient admin(server);
        const QString account = "'palunka_noalter'@'%'";
        admin.exec("drop user if exists " + account);
        QVERIFY(admin.exec("create user " + account + " identified by 'ohne-alter'"));
        const auto dropAccount = qScopeGuard([&] { admin.exec("drop user " + account); });
        QVERIFY(admin.exec("grant create, drop, insert, update, delete, select on `"
                           + server.database + "`.* to " + account));
        ServerEnv limited = server;
        limited.user = "palunka_noalter";
        limited.password = "ohne-alter";

        Stores s(limited);
        fillSource(s, Target::Local);
        fillTarget(s, Target::Server);
        transfer::localToServer(s.store);
        QCOMPARE(s.dump(Target::Server,
                        "select nr,menge,urgent,isdone,markt,bezeichnung,preis from palist "
                        "order by nr"),
                 expectedListe);
        QCOMPARE(s.dump(Target::Server, "select nr,name from markt order by nr"), expectedMarkt);
        QCOMPARE(s.dump(Target::Server, "select * from standardliste"),
                 QStringList({"4|ALDI|Ziel|2.25"}));
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));

        // The server's table refuses one row while the rows are replaced.
        QVERIFY(admin.exec("create trigger palunka_reject before insert on palist for each row "
                           "begin if NEW.bezeichnung = 'Brot' then signal sqlstate '45000' set "
                           "message_text = 'abgelehnt'; end if; end"));
        s.exec(Target::Local, "delete from palist where nr = 3");
        const QStringList serverBefore = s.snapshot(Target::Server);
        QVERIFY_THROWS_EXCEPTION(StoreError, transfer::localToServer(s.store));
        QCOMPARE(s.snapshot(Target::Server), serverBefore);
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    // Each copy keeps what it replaces; restoring that backup brings it back exactly, and
    // keeps what the restore replaces in its turn.
    void backupBringsTheReplacedDataBack_data() { copyReplacesTheTarget_data(); }
    void backupBringsTheReplacedDataBack()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, to); // awkward names, missing flags, 1234.5: what must come back
        fillTarget(s, other(to));
        const QStringList replaced = s.snapshot(to);
        const qlonglong entries = s.dump(to, "select count(*) from palist").first().toLongLong();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        QCOMPARE(copy(s, to), QString());
        const QStringList copied = s.snapshot(to);
        Backups backups(s.store);
        std::vector<Backup> list = backups.list(to);
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].reason,
                 to == Target::Local ? BackupReason::CopyFromServer : BackupReason::CopyFromDevice);
        QVERIFY(list[0].made >= started && list[0].made <= QDateTime::currentDateTime());
        QVERIFY(list[0].counts);
        QCOMPARE(list[0].counts->markets, 4);
        QCOMPARE(list[0].counts->entries, entries);

        QCOMPARE(backups.restore(to, list[0]), QString());
        QCOMPARE(s.snapshot(to), replaced);
        list = backups.list(to);
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0].reason, BackupReason::Restore);
        QCOMPARE(list[0].counts->entries, 2);
        backups.restore(to, list[0]);
        QCOMPARE(s.snapshot(to), copied);
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    // The newest ten backups of a side stay, however many copies run within one second.
    void retentionKeepsTheNewestTen_data() { copyReplacesTheTarget_data(); }
    void retentionKeepsTheNewestTen()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, other(to));
        const auto ids = [&] {
            QStringList out;
            for (const Backup &b : Backups(s.store).list(to))
                out << b.id;
            return out;
        };
        for (int i = 0; i < Backups::kept; ++i)
            copy(s, to);
        const QStringList ten = ids();
        QCOMPARE(ten.size(), Backups::kept);
        QCOMPARE(QSet<QString>(ten.begin(), ten.end()).size(), Backups::kept);
        copy(s, to);
        copy(s, to);
        const QStringList now = ids();
        QCOMPARE(now.size(), Backups::kept);
        QCOMPARE(now.mid(2), ten.mid(0, Backups::kept - 2));
        if (to == Target::Local)
            QCOMPARE(QDir(Backups::localFolder()).entryList(QDir::Files).size(), Backups::kept);
    }

    // A backup that is no database (or misses a table) is listed as damaged: it cannot be
    // restored and changes nothing, but it can be deleted.
    void damagedBackupCanOnlyBeDeleted_data() { copyReplacesTheTarget_data(); }
    void damagedBackupCanOnlyBeDeleted()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, to);
        if (to == Target::Local) {
            QDir().mkpath(Backups::localFolder());
            QFile file(Backups::localFolder()
                       + "palunka-2026-01-02_03-04-05-vor-Kopie-vom-Server.db");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Das ist keine Datenbank.");
        } else {
            s.exec(Target::Server,
                   Store::createTableSQL(Target::Server, tabListe,
                                         "palist_bak_20260102_030405_vor_kopie_vom_handy"));
        }
        const QStringList before = s.snapshot(to);
        Backups backups(s.store);
        std::vector<Backup> list = backups.list(to);
        QCOMPARE(list.size(), size_t(1));
        QVERIFY(!list[0].counts);
        QCOMPARE(list[0].made, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        try {
            backups.restore(to, list[0]);
            QFAIL("a damaged backup was restored");
        } catch (const StoreError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("Die Sicherung vom 02.01.2026 03:04:05 ist "
                                    "beschädigt und kann nicht wiederhergestellt "
                                    "werden."));
        }
        QCOMPARE(s.snapshot(to), before);
        backups.remove(to, list[0]);
        QVERIFY(backups.list(to).empty());
        QCOMPARE(s.serverTables(), QStringList({"markt", "palist", "standardliste"}));
    }

    // No copy without its backup: a backup folder that cannot be made or a disk that fills
    // up during the backup stops the copy before anything is replaced, and leaves no
    // half backup behind.
    void copyWithoutBackupDoesNotStart_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("backup folder cannot be made") << false;
        QTest::newRow("disk full during the backup") << true;
    }
    void copyWithoutBackupDoesNotStart()
    {
        REQUIRE_SERVER(server);
        QFETCH(bool, fullDisk);
        Stores s(server);
        fillSource(s, Target::Server);
        fillTarget(s, Target::Local);
        // Enough rows that the backup cannot fit into the few bytes left.
        s.exec(Target::Local,
               "insert into palist (nr,bezeichnung) with recursive n(i) as (select 1000 union "
               "all select i + 1 from n where i < 3000) select i, 'Zeile ' || i from n");
        const QStringList before = s.snapshot(Target::Local);
        if (!fullDisk) {
            QFile blocker(dataDir + "backups");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        try {
            std::optional<FullDisk> disk;
            if (fullDisk)
                disk.emplace(4096);
            transfer::serverToLocal(s.store);
            QFAIL("the copy ran without a backup");
        } catch (const StoreError &e) {
            QVERIFY2(e.text().startsWith("Die Sicherung der lokalen Daten kann nicht angelegt "
                                         "werden: ")
                         && e.text().endsWith("Ohne Sicherung wird nichts ersetzt."),
                     qPrintable(e.text()));
        }
        QCOMPARE(s.snapshot(Target::Local), before);
        if (fullDisk)
            QCOMPARE(QDir(Backups::localFolder()).entryList(QDir::Files), QStringList());
    }

    // An account that may not create tables cannot keep a backup on the server: the copy
    // stops before anything is replaced, and says why in German.
    void copyToServerWithoutTheCreateRight()
    {
        REQUIRE_SERVER(server);
        ServerClient admin(server);
        const QString account = "'palunka_nocreate'@'%'";
        admin.exec("drop user if exists " + account);
        QVERIFY(admin.exec("create user " + account + " identified by 'ohne-create'"));
        const auto dropAccount = qScopeGuard([&] { admin.exec("drop user " + account); });
        QVERIFY(admin.exec("grant drop, insert, update, delete, select on `" + server.database
                           + "`.* to " + account));
        // The program's tables are there, made by an account that may.
        Stores s(server);
        fillTarget(s, Target::Server);
        fillSource(s, Target::Local);
        ServerEnv limited = server;
        limited.user = "palunka_nocreate";
        limited.password = "ohne-create";
        writeServerSettings(dataDir, limited);
        s.reconnect();
        const QStringList before = s.snapshot(Target::Server);
        try {
            transfer::localToServer(s.store);
            QFAIL("the copy ran without a backup");
        } catch (const StoreError &e) {
            QVERIFY2(e.text().startsWith("Auf dem Server fehlt das Recht, Tabellen anzulegen: ")
                         && e.text().contains("Ohne Sicherung wird nichts ersetzt"),
                     qPrintable(e.text()));
        }
        QCOMPARE(s.snapshot(Target::Server), before);
    }

    // A restore the store refuses part-way leaves the data as it was and every backup there.
    void refusedRestoreChangesNothing_data() { copyReplacesTheTarget_data(); }
    void refusedRestoreChangesNothing()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        Stores s(server);
        fillSource(s, to);
        fillTarget(s, other(to));
        copy(s, to);
        const QStringList before = s.snapshot(to);
        Backups backups(s.store);
        const Backup backup = backups.list(to).front();
        if (to == Target::Local)
            s.exec(to,
                   "create trigger palunka_reject before insert on palist when NEW.nr = 9 "
                   "begin select raise(abort, 'abgelehnt'); end");
        else // a backup table that no longer fits the program's shape
            s.exec(to, "alter table " + tabListe + "_bak_" + backup.id + " add column extra int");
        QVERIFY_THROWS_EXCEPTION(StoreError, backups.restore(to, backup));
        QCOMPARE(s.snapshot(to), before);
        QVERIFY(backups.list(to).size() >= 1);
        QCOMPARE(backups.list(to).back().id, backup.id);
    }

    void copyNeedsTheActiveServer()
    {
        REQUIRE_SERVER(server);
        Stores s(server);
        fillTarget(s, Target::Local);
        s.store.Call_LokaleDaten();
        const QStringList before = s.snapshot(Target::Local);
        QVERIFY_THROWS_EXCEPTION(StoreError, transfer::serverToLocal(s.store));
        QVERIFY_THROWS_EXCEPTION(StoreError, transfer::localToServer(s.store));
        QCOMPARE(s.snapshot(Target::Local), before);
    }
};

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
