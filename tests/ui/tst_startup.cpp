// Start-up of the real main window, the lamps, and the two ways to end the program.
#include "formfixture.h"
#include "globals.h"
#include "glyphbutton.h"
#include "roundrect.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWithoutSettings()
    {
        FormFixture f;
        TForm1 &w = f.start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Palunka 64bit"));
        QCOMPARE(w.width(), 700);
        // As tall as the work area, its frame included.
        QCOMPARE(w.frameGeometry().height(), w.screen()->availableGeometry().height());
        QCOMPARE(w.lbl_info->text(), QStringLiteral("Palunka"));
        QCOMPARE(w.status(), TStatus::none);
        for (GlyphButton *b : w.commandButtons())
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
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
        QTest::newRow("heights and prices") << "[settings]\nzeilenhöhe=60\nenablepreise=1\n"
                                            << 60 << true;
        QTest::newRow("text where numbers belong")
            << "[settings]\nzeilenhöhe=abc\nenablepreise=ja\nuseMySql=x\n"
            << 45 << false;
        QTest::newRow("not an ini file")
            << QString::fromLatin1("\x01\x02 garbage \xff\xfe\n==\n[[") << 45 << false;
        QTest::newRow("empty file") << "" << 45 << false;
        QTest::newRow("garbage password") << "[settings]\npwd=>~*#<:#:#12:x#\nuseMySql=0\n"
                                          << 45 << false;
    }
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
        w.FormShow();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
        QCOMPARE(f.dialogs.messages.size(), 1);
    }

    void closeRequestHidesOverlaysFirst()
    {
        FormFixture f;
        TForm1 &w = f.start();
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
        QVERIFY(f.dialogs.yesDefaults.first());
        QVERIFY(!f.quitCalled);
        QVERIFY(w.isVisible());
        QCOMPARE(w.status(), TStatus::none);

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
        w.close();
        QVERIFY(!f.quitCalled);
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select bezeichnung || ':' || menge from palist"),
                 QStringList({"Milch:2"}));
    }

    void quitEntryEndsWithoutQuestion()
    {
        FormFixture f;
        TForm1 &w = f.start();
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
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 7919 + 13) % 251));
        file.write(junk);
        file.close();
        TForm1 &w = f.start();
        QVERIFY(w.fatalError);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(f.dir() + "palunka.db"));
        QVERIFY(f.dialogs.errors.first().startsWith("Die lokale Datenbank"));
        // The file is left as it was.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
