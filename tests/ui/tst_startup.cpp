// Start-up of the real main window, the lamps, and the two ways to end the program; the
// program's identity, one running program per data folder, and its files' modes.
#include "appidentity.h"
#include "backups.h"
#include "filemode.h"
#include "formfixture.h"
#include "globals.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "singleinstance.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

namespace {

// The real program, copied into dir: started from a writable folder, it keeps its data
// there. Runs offscreen; kill() leaves its lock behind as a crash would.
class ProgramIn
{
public:
    // dir must end in a path separator, because file names are appended to it directly.
    explicit ProgramIn(const QString &dir)
        : m_dir(dir)
        , m_program(dir + "palunka")
    {
        // A copy left over from an earlier run is removed first, since QFile::copy does not
        // overwrite an existing file.
        QFile::remove(m_program);
        // copied() is true only if both the copy and making it executable succeed.
        m_copied = QFile::copy(QStringLiteral(PALUNKA_PROGRAM), m_program)
            && setFileMode(m_program, 0755);
    }
    // Kills any program still running and waits for it. It then removes the local socket named
    // after the folder, because a killed program leaves it behind.
    ~ProgramIn()
    {
        for (QProcess *p : {&m_first, &m_second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        QLocalServer::removeServer(SingleInstance::socketName(m_dir));
    }
    bool copied() const { return m_copied; }

    // Starts the program and waits until it has opened its database.
    bool startFirst()
    {
        start(m_first);
        // Waiting for palunka.db means the program has got past start-up, not just been launched.
        // Either step failing, or 20 seconds passing without the file, gives false.
        return m_first.waitForStarted()
            && QTest::qWaitFor([this] { return QFile::exists(m_dir + "palunka.db"); }, 20000);
    }
    QProcess &first() { return m_first; }
    // Returns at once; the caller waits for the second program to finish.
    QProcess &startSecond()
    {
        start(m_second);
        return m_second;
    }

private:
    void start(QProcess &process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both programs run offscreen, with the test's environment otherwise unchanged and no
        // arguments.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(m_program, {});
    }

    QString m_dir;
    QString m_program;
    bool m_copied = false;
    QProcess m_first;
    QProcess m_second;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setApplicationIdentity();
        // The usual umask, under which new files would be readable by everyone.
        ::umask(022);
    }

    void firstStartWithoutSettings()
    {
        FormFixture f;
        TForm1 &w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Palunka 64bit"));
        // With no settings file the window is 700 wide.
        QCOMPARE(w.width(), 700);
        // As tall as the work area, its frame included.
        QCOMPARE(w.frameGeometry().height(), w.screen()->availableGeometry().height());
        QCOMPARE(w.lbl_info->text(), QStringLiteral("Palunka"));
        QCOMPARE(w.status(), TStatus::none);
        // No command button may be enabled on a first start.
        for (GlyphButton *b : w.commandButtons())
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // The price, number and urgent columns all start hidden.
        QVERIFY(w.sgd_palist->isColumnHidden(PaListModel::Col_preis));
        QVERIFY(w.sgd_palist->isColumnHidden(PaListModel::col_nr));
        QVERIFY(w.sgd_palist->isColumnHidden(PaListModel::col_urgent));
        QVERIFY(!w.btn_addPrice->isVisible());
        QVERIFY(!w.btn_preiseentfernen->isVisible());
        QCOMPARE(w.sgd_palist->verticalHeader()->defaultSectionSize(), 45);
        QCOMPARE(w.palist->headerText(PaListModel::col_artikel), QStringLiteral("  Artikel"));
        QVERIFY(!w.store.mysqlActive);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());
        for (QWidget *overlay :
             {static_cast<QWidget *>(w.Rect_menu), static_cast<QWidget *>(w.rect_info),
              static_cast<QWidget *>(w.Rect_markwork), w.pnl_eingabe})
            QVERIFY(!overlay->isVisible());
        const int screenHeight = w.screen()->geometry().height();
        // The button row is 74 high on screens under 700 pixels tall, and 70 otherwise.
        QCOMPARE(w.rect_buttons->height(), screenHeight < 700 ? 74 : 70);
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.dialogs.questions.isEmpty());

        // The first start creates the database with its three empty tables, but no
        // settings file.
        QVERIFY(QFile::exists(f.dir() + "palunka.db"));
        QVERIFY(!QFile::exists(f.dir() + "palunka.ini"));
        QCOMPARE(f.column("select name from sqlite_master where type='table' and name not like "
                          "'sqlite%' order by name"),
                 QStringList({"markt", "palist", "standardliste"}));
    }

    void settingsFromFile_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<bool>("prices");
        // A valid row height and prices switched on are both taken from the file.
        QTest::newRow("heights and prices") << "[settings]\nzeilenhöhe=60\nenablepreise=1\n"
                                            << 60 << true;
        // Values that are not numbers fall back to the defaults: 45 rows and no prices. The
        // unusable useMySql value must also leave the server off.
        QTest::newRow("text where numbers belong")
            << "[settings]\nzeilenhöhe=abc\nenablepreise=ja\nuseMySql=x\n"
            << 45 << false;
        QTest::newRow("not an ini file")
            << QString::fromLatin1("\x01\x02 garbage \xff\xfe\n==\n[[") << 45 << false;
        QTest::newRow("empty file") << "" << 45 << false;
        QTest::newRow("garbage password") << "[settings]\npwd=>~*#<:#:#12:x#\nuseMySql=0\n"
                                          << 45 << false;
    }
    // Every row must start without an error dialog and without an active server, whatever the file
    // holds.
    void settingsFromFile()
    {
        QFETCH(QString, content);
        QFETCH(int, rowHeight);
        QFETCH(bool, prices);
        FormFixture f;
        QFile file(f.dir() + "palunka.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        file.close();
        TForm1 &w = f.start();
        QCOMPARE(w.sgd_palist->verticalHeader()->defaultSectionSize(), rowHeight);
        QCOMPARE(!w.sgd_palist->isColumnHidden(PaListModel::Col_preis), prices);
        QCOMPARE(w.btn_addPrice->isVisible(), prices);
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(!w.store.mysqlActive);
    }

    // A settings file that is no settings file: the program runs on the defaults, says so
    // once, and nothing that writes a setting on its own (here the lamp) touches the file.
    void unreadableSettingsFileIsToldOnceAndLeftAlone()
    {
        FormFixture f;
        // The same bytes are compared after start-up, to prove the file was never rewritten.
        const QByteArray junk("\x01\x02 garbage \xff\xfe\n==\n[[");
        QFile file(f.dir() + "palunka.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(junk);
        file.close();
        TForm1 &w = f.start();
        QCOMPARE(f.dialogs.messages,
                 QStringList({"Die Einstellungsdatei " + f.dir()
                              + "palunka.ini konnte nicht gelesen werden. Es gelten die "
                                "Voreinstellungen; die Datei bleibt unverändert, bis die "
                                "Einstellungen gespeichert werden."}));
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(w.sgd_palist->verticalHeader()->defaultSectionSize(), 45);

        // With fewer than two markets the red lamp only writes the server choice (off).
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(w.LED_red, Qt::LeftButton);
        f.settle();
        // Showing the window again must neither rewrite the file nor repeat the message, which
        // still counts one.
        w.FormShow();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
        QCOMPARE(f.dialogs.messages.size(), 1);
    }

    void closeRequestHidesOverlaysFirst()
    {
        FormFixture f;
        TForm1 &w = f.start();
        // With two overlays open, each close request hides only the menu first and the information
        // panel next, without asking anything.
        w.Rect_menu->show();
        w.rect_info->show();
        w.close();
        QVERIFY(!w.Rect_menu->isVisible());
        QVERIFY(w.rect_info->isVisible());
        QVERIFY(f.dialogs.questions.isEmpty());
        w.close();
        QVERIFY(!w.rect_info->isVisible());
        QVERIFY(f.dialogs.questions.isEmpty());

        // Nothing open any more: the question, and No keeps the program running.
        f.dialogs.answers << Dialogs::Answer::No;
        w.close();
        QCOMPARE(f.dialogs.questions, QStringList({"Programm beenden?"}));
        // The quit question offers Yes as its default.
        QVERIFY(f.dialogs.yesDefaults.first());
        QVERIFY(!f.quitCalled);
        QVERIFY(w.isVisible());
        QCOMPARE(w.status(), TStatus::none);

        // A second close, answered Yes, ends the program through the fixture's quit hook.
        f.dialogs.answers << Dialogs::Answer::Yes;
        w.close();
        QVERIFY(f.quitCalled);
    }

    void closeRequestWithOpenPanelStoresTheEntry()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        w.neuerEintrag();
        w.ed_artikel->setText("Milch");
        w.ed_menge->setText("2");
        // Closing with the entry panel open stores the typed entry and closes the panel, instead
        // of asking to quit.
        w.close();
        QVERIFY(!f.quitCalled);
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(!w.pnl_eingabe->isVisible());
        // Name and quantity are joined with ':' so one string checks both columns.
        QCOMPARE(f.column("select bezeichnung || ':' || menge from palist"),
                 QStringList({"Milch:2"}));
    }

    void quitEntryEndsWithoutQuestion()
    {
        FormFixture f;
        TForm1 &w = f.start();
        // Even with two markets set up, the quit entry ends the program without a question.
        f.addMarkets({"REWE", "ALDI"});
        w.btn_beendenClick();
        QVERIFY(f.quitCalled);
        QVERIFY(f.dialogs.questions.isEmpty());
    }

    void unreachableServerFallsBackSilently()
    {
        FormFixture f;
        f.setSetting("useMySql", "1");
        f.setSetting("server", "127.0.0.1");
        f.setSetting("port", "1"); // nothing listens there
        TForm1 &w = f.start();
        QVERIFY(!w.store.mysqlActive);
        // The server stays selected in the settings while the program runs on the local file, and
        // no dialog of any kind is shown.
        QVERIFY(w.store.mysqlSelected);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        // The lists come from the local file.
        f.addMarkets({"REWE"});
        QCOMPARE(f.column("select name from markt"), QStringList({"REWE"}));
    }

    void serverRefusingLoginOrDatabase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row breaks a single server setting, and each must end on the red lamp without an
        // error dialog.
        QTest::newRow("wrong password") << "pwd"
                                        << "falsch";
        QTest::newRow("missing database") << "database"
                                          << "gibt_es_nicht";
        QTest::newRow("port not a number") << "port"
                                           << "abc";
    }
    void serverRefusingLoginOrDatabase()
    {
        REQUIRE_SERVER(server);
        QFETCH(QString, key);
        QFETCH(QString, value);
        FormFixture f(server);
        f.setSetting(key, value);
        TForm1 &w = f.start();
        QVERIFY(!w.store.mysqlActive);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void reachableServerIsActive()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        QVERIFY(w.store.mysqlActive);
        QVERIFY(w.LED_Green->isVisible());
        QVERIFY(!w.LED_red->isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        // Server tables and local tables both exist.
        QCOMPARE(f.column("select table_name from information_schema.tables where table_schema = "
                          "database() order by table_name"),
                 QStringList({"markt", "palist", "standardliste"}));
        // With the flag cleared, the same check is run against the local SQLite tables. The flag
        // is set back afterwards.
        w.store.mysqlActive = false;
        QCOMPARE(f.column("select name from sqlite_master where type='table' and name not like "
                          "'sqlite%' order by name"),
                 QStringList({"markt", "palist", "standardliste"}));
        w.store.mysqlActive = true;
    }

    void corruptDatabaseFileEndsWithMessage()
    {
        FormFixture f;
        QFile file(f.dir() + "palunka.db");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray junk;
        // 4096 bytes from a fixed formula, identical on every run: byte 0 is 13 and byte 1 is 151.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 7919 + 13) % 251));
        file.write(junk);
        file.close();
        TForm1 &w = f.start();
        QVERIFY(w.fatalError);
        // Exactly one error dialog, naming the database file.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(f.dir() + "palunka.db"));
        QVERIFY(f.dialogs.errors.first().startsWith("Die lokale Datenbank"));
        // The file is left as it was.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
    }

    void identityOnTheInformationPanel()
    {
        FormFixture f;
        TForm1 &w = f.start();
        // An empty version macro would make the label check below weaker, so it is rejected first.
        QVERIFY(!QStringLiteral(PALUNKA_VERSION).isEmpty());
        QCOMPARE(w.lbl_version->text(),
                 QStringLiteral("App-Name: \"Palunka\" VersionsNr: " PALUNKA_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("de.palunka.palunka"));
        // The window icon must provide a 48 × 48 image.
        QVERIFY(!w.windowIcon().pixmap(48, 48).isNull());
        // The per-user folder is named once, not after an organisation of the same name.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                    .endsWith("/share/Palunka"));
    }

    // A second program on the folder of a running one asks it to show its window and ends,
    // as a process of its own and through the start-up routine of a window here.
    void secondStartShowsTheRunningProgram()
    {
        FormFixture f;
        ProgramIn program(f.dir());
        QVERIFY(program.copied());
        QVERIFY(program.startFirst());

        QProcess &second = program.startSecond();
        // The second program must end on its own, within 20 seconds and with exit code 0, while
        // the first keeps running.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QString::fromUtf8(second.readAllStandardError())
                    .contains("Palunka läuft bereits; sein Fenster ist nach vorn geholt."));
        QCOMPARE(program.first().state(), QProcess::Running);

        // The in-process start below logs the same text as an info message. It is declared
        // expected here so it does not count against the test.
        QTest::ignoreMessage(QtInfoMsg,
                             "Palunka läuft bereits; sein Fenster ist nach vorn geholt.");
        // Started in this process, the window finds the running program, sets alreadyRunning and
        // shows no dialog.
        TForm1 &w = f.start();
        QVERIFY(w.alreadyRunning);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(program.first().state(), QProcess::Running);
    }

    // The folder is held by a program that does not answer (hanging, or an older version).
    void secondStartOnAFolderInUseSaysSo()
    {
        FormFixture f;
        // This test process holds the lock but runs no local server, so the start-up finds a
        // holder that never answers.
        QLockFile other(f.dir() + SingleInstance::lockFileName());
        QVERIFY(other.tryLock(0));
        TForm1 &w = f.start();
        QCOMPARE(f.dialogs.messages, QStringList({"Palunka läuft bereits."}));
        QVERIFY(w.alreadyRunning);
        QVERIFY(f.dialogs.errors.isEmpty());
        // It ends without touching the folder.
        QVERIFY(!QFile::exists(f.dir() + "palunka.db"));
    }

    void lockOfACrashedProgramIsTakenOver()
    {
        FormFixture f;
        ProgramIn program(f.dir());
        QVERIFY(program.copied());
        QVERIFY(program.startFirst());
        // Killing the program means it never releases its lock, so the lock file stays behind.
        program.first().kill();
        QVERIFY(program.first().waitForFinished());
        QVERIFY(QFile::exists(f.dir() + SingleInstance::lockFileName()));

        // A fresh start must take over that lock without any message, and then work normally.
        TForm1 &w = f.start();
        QVERIFY(!w.alreadyRunning);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
        f.addMarkets({"REWE"});
        QCOMPARE(f.column("select name from markt"), QStringList({"REWE"}));
        // The lock is this program's now.
        QLockFile probe(f.dir() + SingleInstance::lockFileName());
        // The probe fails because the window in this process now holds the lock.
        QVERIFY(!probe.tryLock(0));
    }

    void dataFilesArePrivate_data()
    {
        // Modes of palunka.ini and palunka.db before and after the start (-1: no file).
        QTest::addColumn<int>("iniBefore");
        QTest::addColumn<int>("dbBefore");
        QTest::addColumn<int>("iniAfter");
        QTest::addColumn<int>("dbAfter");
        // On a first start no settings file is created, and the new database is 0600.
        QTest::newRow("first start") << -1 << -1 << -1 << 0600;
        QTest::newRow("readable by everyone") << 0644 << 0644 << 0600 << 0600;
        QTest::newRow("writable by the group") << 0660 << 0664 << 0600 << 0600;
        QTest::newRow("private") << 0600 << 0600 << 0600 << 0600;
        // A read-only settings file keeps 0400; it is never widened to 0600.
        QTest::newRow("read-only settings") << 0400 << 0600 << 0400 << 0600;
    }
    void dataFilesArePrivate()
    {
        QFETCH(int, iniBefore);
        QFETCH(int, dbBefore);
        QFETCH(int, iniAfter);
        QFETCH(int, dbAfter);
        FormFixture f;
        const QString ini = f.dir() + "palunka.ini";
        const QString db = f.dir() + "palunka.db";
        const std::pair<QString, int> files[] = {{ini, iniBefore}, {db, dbBefore}};
        for (const auto &[path, mode] : files) {
            // A mode of -1 means that file is not created before the start.
            if (mode < 0)
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Only the settings file gets content; the database file is created empty.
            if (path == ini)
                file.write("[settings]\nzeilenhöhe=50\n");
            file.close();
            QVERIFY(setFileMode(path, mode));
            // A file that had more rights than its owner's is narrowed with a note.
            const QRegularExpression note("^Palunka: Die Rechte von "
                                          + QRegularExpression::escape(path) + " sind von");
            // A warning is expected only when bits beyond owner read and write are set. 0644 &
            // ~0600 is 0044, so a note is required. 0400 & ~0600 is 0, so any matching warning
            // fails the test.
            if ((mode & ~0600) != 0)
                QTest::ignoreMessage(QtWarningMsg, note);
            else
                QTest::failOnWarning(note);
        }
        TForm1 &w = f.start();
        QVERIFY(!w.fatalError);
        QCOMPARE(fileMode(ini), iniAfter);
        QCOMPARE(fileMode(db), dbAfter);

        // A backup holds the same lists as the database.
        Backups(w.store).saveLocal(BackupReason::Restore);
        const QDir backups(Backups::localFolder());
        const QStringList made = backups.entryList(QDir::Files);
        // Exactly one file must be in the local backup folder, and it must be 0600 as well.
        QCOMPARE(made.size(), 1);
        QCOMPARE(fileMode(backups.filePath(made.first())), 0600);
    }
};

// Supplies main() for this test binary.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
