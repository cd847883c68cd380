// The side menu, the information panel, the link lamps and the two data copies as the
// user reaches them in the real main window.
#include "Tfrm_maerkte.h"
#include "Tfrm_settings.h"
#include "backupsscreen.h"
#include "formfixture.h"
#include "globals.h"
#include "glyphbutton.h"
#include "inifile.h"
#include "roundrect.h"
#include "serverfaults.h"
#include "storecases.h"
#include "textutil.h"

#include <QLabel>
#include <QScrollArea>
#include <QSysInfo>
#include <QTest>
#include <QToolButton>

#include <array>

using Target = Store::Target;
using Answer = Dialogs::Answer;

namespace {

int useMySql(FormFixture &f)
{
    return iniReadInteger(f.dir(), settingsSection, QStringLiteral("useMySql"), -1);
}

// Opens the side menu with its button and clicks one of its entries.
void clickMenuEntry(FormFixture &f, RoundRect *entry)
{
    // Clicking the menu button while the menu is open closes it again, so the button is clicked
    // only when the menu is hidden. Otherwise a menu already open from an earlier step would be
    // shut before the entry is clicked.
    if (!f->Rect_menu->isVisible())
        QTest::mouseClick(f->btn_menu, Qt::LeftButton);
    // A failing QVERIFY returns only from this helper. The calling test records the failure but
    // runs on, so the entry click below is skipped in that case.
    QVERIFY(f->Rect_menu->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    f.settle();
}

void clickLamp(FormFixture &f, RoundRect *lamp)
{
    // The lamp's object name goes into the failure text, because either lamp may be the hidden one
    // depending on which store is active.
    QVERIFY2(lamp->isVisible(), qPrintable(lamp->objectName() + " is hidden"));
    QTest::mouseClick(lamp, Qt::LeftButton);
    f.settle();
}

QStringList names(FormFixture &f)
{
    // Reads the item-name column of the grid, which is what the screen shows. storedNames instead
    // reads a store directly, bypassing the grid.
    return f.gridColumn(PaListModel::col_artikel);
}

// The item names of table palist on one store, ordered by nr.
QStringList storedNames(FormFixture &f, Target target)
{
    // The loop runs until eof, so an empty palist gives an empty list. Ordering by nr makes the
    // result follow the numbers given at insertion.
    QStringList out;
    for (ResultSet rs = f->store.openOn(target, "select bezeichnung from palist order by nr");
         !rs.eof(); rs.next())
        out << rs.value(0).toString();
    return out;
}

// The message expected after a copy to the server; copiedToDevice adds one more sentence for the
// copy to the device.
const QString copied = QStringLiteral("Daten wurden übertragen\n"
                                      "Eine Sicherung der alten Daten liegt unter Sicherungen.");
// The device's backup is listed while the device's file is the active store.
const QString copiedToDevice
    = copied + QStringLiteral("\nSie ist dort zu sehen, sobald die lokale Datei aktiv ist.");

// Markets "M1", "M2", … and entries of M1 straight into one store, whichever is active.
void fill(Store &store, Target target, int markets, int entries)
{
    // The inserts go through prepareOn/transaction on the given target, so a test can fill the
    // server and the local file independently of which one the window uses. For example,
    // fill(store, Local, 2, 3) gives markets M1 and M2 and entries "Artikel 1" to "Artikel 3".
    store.transaction(target, [&] {
        PreparedStatement market
            = store.prepareOn(target, "insert into markt (nr,name) values (?,?)");
        for (int i = 1; i <= markets; ++i)
            market.exec({i, QStringLiteral("M%1").arg(i)});
        // Every entry names market M1 even when markets is 0. This is how the data rows build a
        // store that has entries but no market row.
        PreparedStatement entry
            = store.prepareOn(target,
                              "insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                              "values (?,1,0,0,'M1',?,0)");
        for (int i = 1; i <= entries; ++i)
            entry.exec({i, QStringLiteral("Artikel %1").arg(i)});
    });
}

void addLocalEntry(FormFixture &f, qlonglong nr, const QString &markt, const QString &name)
{
    // Always writes to the local file, even while the server is active, so the two stores can hold
    // different names. The grid then shows which store was read. The menge column is fixed at 1
    // and the price at 0, while urgent and isdone are left out of the insert.
    f->store.execOn(Target::Local,
                    QStringLiteral("insert into palist (nr,menge,markt,bezeichnung,preis) "
                                   "values (%1, 1, %2, %3, 0)")
                        .arg(nr)
                        .arg(quoteSQL(markt), quoteSQL(name)));
}

} // namespace

// Each slot builds its own FormFixture and started window. Slots that begin with
// REQUIRE_SERVER(server) pass that server to the fixture or to its setup helpers.
class TestSideMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuAndInfoPanelOpenAndClose()
    {
        FormFixture f;
        TForm1 &w = f.start();
        QVERIFY(!w.Rect_menu->isVisible());

        QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        QVERIFY(w.Rect_menu->isVisible());
        QStringList entries;
        int lastY = -1;
        // Each entry must be visible and lie strictly lower than the one before. Together with the
        // text comparison below, this fixes both the order and the labels of the menu.
        for (RoundRect *e :
             {w.btn_beenden, w.btn_maerkte, w.btn_DatenVonPCaufHandy, w.btn_DatenVonHandyAufPC,
              w.btn_mySqlEinstellungen, w.btn_info, w.btn_sicherungen}) {
            QVERIFY(e->isVisible());
            QVERIFY(e->y() > lastY);
            lastY = e->y();
            entries << e->text();
        }
        QCOMPARE(entries,
                 QStringList({"Programm beenden", "Märkte verwalten", "Daten von PC auf Handy",
                              "Daten von Handy auf PC", "Einstellungen", "Info", "Sicherungen"}));
        // The quit entry has its own fill. Sicherungen, the last entry, matches the size and label
        // font of Info, the entry just above it, and is white.
        QCOMPARE(w.btn_beenden->fill(), QColor(0xFF, 0x63, 0x47));
        QCOMPARE(w.btn_sicherungen->fill(), QColor(Qt::white));
        QCOMPARE(w.btn_sicherungen->height(), w.btn_info->height());
        QCOMPARE(w.btn_sicherungen->width(), w.btn_info->width());
        QCOMPARE(w.lbl_sicherungen->font(), w.lbl_info2->font());
        // The last entry is reached by scrolling the menu.
        QWidget *viewport = w.ScrollBox1->viewport();
        // Scrolls with zero margins, then requires the entry's whole rectangle inside the
        // viewport, not just some part of it.
        w.ScrollBox1->ensureWidgetVisible(w.btn_sicherungen, 0, 0);
        QVERIFY(viewport->rect().contains(
            QRect(w.btn_sicherungen->mapTo(viewport, QPoint(0, 0)), w.btn_sicherungen->size())));
        QCOMPARE(w.lbl_hinweis->text(), QString());
        // The local file is active: nothing to copy.
        QVERIFY(!w.btn_DatenVonPCaufHandy->isEnabled());
        QVERIFY(!w.btn_DatenVonHandyAufPC->isEnabled());

        // The menu button toggles the menu, and btn_menuClose also closes it.
        QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        QVERIFY(!w.Rect_menu->isVisible());
        QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        QTest::mouseClick(w.btn_menuClose, Qt::LeftButton);
        QVERIFY(!w.Rect_menu->isVisible());

        clickMenuEntry(f, w.btn_info);
        QVERIFY(!w.Rect_menu->isVisible());
        QVERIFY(w.rect_info->isVisible());
        // The expected system text is fixed, so this check holds only on a 64-bit Linux host.
        QCOMPARE(w.lbl_AndroidOS->text(), QStringLiteral("Linux 64 bit"));
        QCOMPARE(w.lbl_androidVersion->text(), QSysInfo::prettyProductName());
        QCOMPARE(w.lbl_info_dir1->text(), QStringLiteral("Datenverzeichnis:"));
        QCOMPARE(w.lbl_info_dir2->text(), f.dir());
        QVERIFY(w.lbl_version->text().startsWith("App-Name: \""));
        QVERIFY(w.lbl_version->text().contains("\" VersionsNr: "));
        QCOMPARE(w.Lbl_update->text(), QStringLiteral("update"));
        // Clicking the update area leaves the panel open; only SpeedButton1 closes it.
        QTest::mouseClick(w.Rect_updates, Qt::LeftButton);
        QVERIFY(w.rect_info->isVisible());
        QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
        QVERIFY(!w.rect_info->isVisible());

        // Quitting goes straight to the quit call with no question asked.
        clickMenuEntry(f, w.btn_beenden);
        QVERIFY(f.quitCalled);
        QVERIFY(f.dialogs.questions.isEmpty());
    }

    void flashTurnsTheEntryLightGreenForAMoment()
    {
        FormFixture f;
        TForm1 &w = f.start();
        w.flashButton(w.btn_info);
        // The flash sets an opaque light-green fill. QTRY_COMPARE then polls until the fill is
        // white again, allowing up to 2000 ms.
        QCOMPARE(w.btn_info->fill(), QColor::fromRgba(0xFF7FFF00));
        QTRY_COMPARE_WITH_TIMEOUT(w.btn_info->fill(), QColor(Qt::white), 2000);
    }

    // which indexes both arrays in the test below. Row 0 is Märkte verwalten, 1 is Einstellungen
    // and 2 is Sicherungen.
    void screensOpenOnceAndAfresh_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("Märkte verwalten") << 0;
        QTest::newRow("Einstellungen") << 1;
        QTest::newRow("Sicherungen") << 2;
    }
    void screensOpenOnceAndAfresh()
    {
        QFETCH(int, which);
        FormFixture f;
        TForm1 &w = f.start();
        // The entries and the screens are listed in the same order, so the same index picks an
        // entry and the window it opens.
        RoundRect *entry = std::array {w.btn_maerkte, w.btn_mySqlEinstellungen,
                                       w.btn_sicherungen}[size_t(which)];
        // A lambda re-reads the window's holder on every call. That is needed because, after the
        // window is deleted, the holder must read null, and a copied pointer would not show that.
        const auto screen = [&]() -> QWidget * {
            return std::array<QWidget *, 3> {w.frm_maerkte.data(), w.frm_settings.data(),
                                             w.frm_sicherungen.data()}[size_t(which)];
        };

        clickMenuEntry(f, entry);
        QWidget *first = screen();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(first->isWindow());
        QCOMPARE(first->windowModality(), Qt::NonModal);
        QVERIFY(!w.Rect_menu->isVisible());
        // Opening a screen flashes its entry light green, with the same fill as in the flash test.
        QCOMPARE(entry->fill(), QColor::fromRgba(0xFF7FFF00));

        // Still open: the same window comes back.
        clickMenuEntry(f, entry);
        // A second click while the window is open returns the same window instead of creating
        // another one.
        QCOMPARE(screen(), first);
        QVERIFY(first->isVisible());

        first->close();
        // Delivers pending deferred deletions now, so the window's deletion after close has
        // happened before screen() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen());
        clickMenuEntry(f, entry);
        QVERIFY(screen());
        QVERIFY(screen()->isVisible());
        // The fresh window is closed and deleted too, so no top-level window outlives this data
        // row.
        screen()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Switching to the local file and back re-reads the chosen market's list from the
    // store that is active now; the market bar stays as it was.
    void lampsSwitchBetweenServerAndLocalFile()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        // A fixture built with the server starts with the server active, and the copy entries
        // enabled.
        QVERIFY(w.store.mysqlActive);
        QVERIFY(w.btn_DatenVonPCaufHandy->isEnabled());
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        // Server and local file get different names under REWE, so names() shows which store the
        // grid read.
        addLocalEntry(f, 1, "REWE", "Lokal-Brot");
        f.clickMarket("REWE");
        QCOMPARE(names(f), QStringList({"Server-Milch"}));

        // The green lamp switches to the local file without a question. It writes 0 to useMySql
        // and clears both the active and the selected flag.
        clickLamp(f, w.LED_Green);
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(!w.store.mysqlActive);
        QVERIFY(!w.store.mysqlSelected);
        QCOMPARE(useMySql(f), 0);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());
        QCOMPARE(names(f), QStringList({"Lokal-Brot"}));
        QCOMPARE(w.selectedMarkt, QStringLiteral("REWE"));
        QCOMPARE(w.marktButtons.size(), 2); // read from the server before the switch
        // The copy entries stay enabled and refuse on their own.
        QVERIFY(w.btn_DatenVonPCaufHandy->isEnabled());

        // The red lamp asks before connecting. On Yes it writes 1 to useMySql and re-reads REWE
        // from the server.
        f.dialogs.answers << Answer::Yes;
        clickLamp(f, w.LED_red);
        QCOMPARE(f.dialogs.questions, QStringList({"mit MySQL-Server verbinden?"}));
        QVERIFY(w.store.mysqlActive);
        QVERIFY(w.store.mysqlSelected);
        QCOMPARE(useMySql(f), 1);
        QVERIFY(w.LED_Green->isVisible());
        QVERIFY(!w.LED_red->isVisible());
        QCOMPARE(names(f), QStringList({"Server-Milch"}));
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A server that never served the program gets its tables when the red lamp connects.
    void redLampOnAFreshServerCreatesItsTables()
    {
        REQUIRE_SERVER(server);
        FormFixture f;
        // The server tables are dropped and useMySql is set to 0, so the window starts on the
        // local file against a server that has no tables.
        dropServerTables(server);
        writeServerSettings(f.dir(), server);
        f.setSetting("useMySql", "0");
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        addLocalEntry(f, 1, "REWE", "Lokal-Brot");
        f.clickMarket("REWE");
        QVERIFY(!w.btn_DatenVonPCaufHandy->isEnabled());

        f.dialogs.answers << Answer::Yes;
        // The check after this click lists exactly three tables on the server: markt, palist and
        // standardliste.
        clickLamp(f, w.LED_red);
        QVERIFY(w.store.mysqlActive);
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(!names(f).contains("Lokal-Brot"));
        QCOMPARE(f.column("select table_name from information_schema.tables where table_schema ="
                          " database() order by 1"),
                 QStringList({"markt", "palist", "standardliste"}));
        // Once the server is active, both copy entries become enabled.
        QVERIFY(w.btn_DatenVonPCaufHandy->isEnabled());
        QVERIFY(w.btn_DatenVonHandyAufPC->isEnabled());
    }

    void redLampWithoutSwitching_data()
    {
        QTest::addColumn<QStringList>("markets");
        QTest::addColumn<QString>("port");
        QTest::newRow("fewer than two markets") << QStringList({"REWE"}) << "3306";
        QTest::newRow("no market") << QStringList() << "3306";
        QTest::newRow("server unreachable") << QStringList({"REWE", "ALDI"}) << "1";
    }
    void redLampWithoutSwitching()
    {
        QFETCH(QStringList, markets);
        QFETCH(QString, port);
        FormFixture f;
        f.setSetting("server", "127.0.0.1");
        f.setSetting("port", port);
        TForm1 &w = f.start();
        f.addMarkets(markets);

        f.dialogs.answers << Answer::Yes;
        clickLamp(f, w.LED_red);
        QCOMPARE(f.dialogs.questions, QStringList({"mit MySQL-Server verbinden?"}));
        QVERIFY(!w.store.mysqlActive);
        QVERIFY(!w.store.mysqlSelected);
        // After a Yes that does not switch, useMySql reads 0, so the key was written. After a No,
        // as the next test shows, it stays unwritten and reads -1.
        QCOMPARE(useMySql(f), 0);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());
        QVERIFY(!w.btn_DatenVonPCaufHandy->isEnabled());
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void noToTheServerQuestionOnlyClosesTheMenu()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        addLocalEntry(f, 1, "REWE", "Brot");
        f.clickMarket("REWE");
        // The button is disabled by hand here, so that its being enabled again afterwards proves
        // the view was reset after No.
        w.btn_neuerEintrag->setEnabled(false);
        QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        f.dialogs.answers << Answer::No;
        clickLamp(f, w.LED_red);
        QVERIFY(!w.Rect_menu->isVisible());
        // -1 is the default of useMySql(), so No writes nothing to the settings.
        QCOMPARE(useMySql(f), -1);
        QVERIFY(!w.store.mysqlActive);
        QVERIFY(w.btn_neuerEintrag->isEnabled()); // the view was reset
        QCOMPARE(names(f), QStringList({"Brot"}));
    }

    // With one market, the green lamp only turns the choice off; the server stays active
    // until the next start.
    void greenLampWithOneMarketKeepsTheServer()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        // With only one market, the green lamp writes 0 and clears mysqlSelected, but the server
        // stays active and the green lamp stays shown.
        clickLamp(f, w.LED_Green);
        QCOMPARE(useMySql(f), 0);
        QVERIFY(!w.store.mysqlSelected);
        QVERIFY(w.store.mysqlActive);
        QVERIFY(w.LED_Green->isVisible());
    }

    void copyWithTheLocalFileActiveOnlySaysSo_data()
    {
        QTest::addColumn<bool>("toDevice");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        // The two directions expect different message texts; each one is compared literally.
        QTest::newRow("PC to device") << true << "Daten von PC auf Handy kopieren?"
                                      << "kein Mysql-Server";
        QTest::newRow("device to PC") << false << "Daten von Handy auf PC kopieren?"
                                      << "kein MySqlServer";
    }
    void copyWithTheLocalFileActiveOnlySaysSo()
    {
        REQUIRE_SERVER(server);
        QFETCH(bool, toDevice);
        QFETCH(QString, question);
        QFETCH(QString, message);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        addLocalEntry(f, 1, "REWE", "Lokal-Brot");
        // The green lamp first makes the local file active, so the copy entries, though still
        // enabled, ask and then refuse.
        clickLamp(f, w.LED_Green);

        f.dialogs.answers << Answer::Yes;
        clickMenuEntry(f, toDevice ? w.btn_DatenVonPCaufHandy : w.btn_DatenVonHandyAufPC);
        QCOMPARE(f.dialogs.questions, QStringList({question}));
        QCOMPARE(f.dialogs.messages, QStringList({message}));
        QVERIFY(!w.Rect_menu->isVisible());
        // The local data is unchanged: still only Lokal-Brot, and no market row, because the
        // markets went to the server.
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Lokal-Brot"}));
        QCOMPARE(f.column("select name from markt"), QStringList());

        // No: nothing is copied, the menu closes.
        f.dialogs.clear();
        f.dialogs.answers << Answer::No;
        clickMenuEntry(f, toDevice ? w.btn_DatenVonPCaufHandy : w.btn_DatenVonHandyAufPC);
        QCOMPARE(f.dialogs.questions, QStringList({question}));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(!w.Rect_menu->isVisible());
    }

    // The way a user shares lists: entries made on the server reach the device, and
    // entries made on the device reach the server.
    void copiesCarryTheListsBothWays()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        // The price 1234.5 must come back from the device as "1.234,50", with a German thousands
        // separator and decimal comma.
        f.addEntry("REWE", "Milch", 2, 1234.5);
        f.addEntry("ALDI", "Brot", 1, 0.99, 1);
        addLocalEntry(f, 7, "REWE", "Alt");
        f.clickMarket("REWE");

        f.dialogs.answers << Answer::Yes;
        clickMenuEntry(f, w.btn_DatenVonPCaufHandy);
        // The device holds only Alt (0 markets, 1 entry). The server holds 2 markets and 2 entries
        // (Milch, Brot), and these replace it.
        QCOMPARE(f.dialogs.questions,
                 QStringList({"Daten von PC auf Handy kopieren?\nAuf dem Handy: 0 Märkte, 1 "
                              "Eintrag. Sie werden ersetzt durch 2 Märkte, 2 Einträge vom "
                              "Server."}));
        QCOMPARE(f.dialogs.messages, QStringList({copiedToDevice}));
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(!w.Rect_menu->isVisible());
        QVERIFY(w.store.mysqlActive);

        clickLamp(f, w.LED_Green);
        QCOMPARE(names(f), QStringList({"Milch"}));
        QCOMPARE(f.gridColumn(PaListModel::Col_preis), QStringList({"1.234,50"}));
        f.clickMarket("ALDI");
        QCOMPARE(names(f), QStringList({"Brot"}));

        // On the device now: a new entry, then back to the server and across.
        addLocalEntry(f, 9, "ALDI", "Käse 'alt' \\ Сыр");
        f.dialogs.clear();
        // The two Yes answers are used in order: first for the red lamp's connect question, then
        // for the copy question.
        f.dialogs.answers << Answer::Yes << Answer::Yes;
        clickLamp(f, w.LED_red);
        QCOMPARE(names(f), QStringList({"Brot"}));
        clickMenuEntry(f, w.btn_DatenVonHandyAufPC);
        // The server's 2 markets and 2 entries give way to the device's 2 markets and 3 entries
        // (Milch, Brot, Käse).
        QCOMPARE(f.dialogs.questions,
                 QStringList({"mit MySQL-Server verbinden?",
                              "Daten von Handy auf PC kopieren?\nAuf dem Server: 2 Märkte, 2 "
                              "Einträge. Sie werden ersetzt durch 2 Märkte, 3 Einträge vom "
                              "Handy."}));
        QCOMPARE(f.dialogs.messages, QStringList({copied}));
        // The list on screen is not re-read by the copy; the next click reads it.
        QCOMPARE(names(f), QStringList({"Brot"}));
        f.clickMarket("ALDI");
        QCOMPARE(names(f), QStringList({"Brot", "Käse 'alt' \\ Сыр"}));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // The question before a copy says what is on the target and what replaces it; when
    // the copy would only wipe the target, it warns, and No is the default answer.
    void copyQuestionSaysWhatIsReplaced_data()
    {
        QTest::addColumn<bool>("toDevice");
        QTest::addColumn<QList<int>>("counts"); // server markets, entries; local markets, entries
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("yesIsDefault");
        // When the source of the copy is empty but the target holds data, the line becomes a
        // warning and No is the default. Two empty stores keep the normal line with Yes as the
        // default. For example, device to PC with server 9/10 and device 0/0 gives the warning.
        // Counts of 1000 are written as "1.000", and a count of 1 takes the singular.
        QTest::newRow("to the device") << true << QList<int>({2, 3, 1, 1})
                                       << "Auf dem Handy: 1 Markt, 1 Eintrag. Sie werden ersetzt "
                                          "durch 2 Märkte, 3 Einträge vom Server."
                                       << true;
        QTest::newRow("to the PC, a thousand entries")
            << false << QList<int>({1, 0, 2, 1000})
            << "Auf dem Server: 1 Markt, 0 Einträge. Sie werden ersetzt durch 2 Märkte, 1.000 "
               "Einträge vom Handy."
            << true;
        QTest::newRow("both empty") << false << QList<int>({0, 0, 0, 0})
                                    << "Auf dem Server: 0 Märkte, 0 Einträge. Sie werden ersetzt "
                                       "durch 0 Märkte, 0 Einträge vom Handy."
                                    << true;
        QTest::newRow("to the PC from an empty device")
            << false << QList<int>({9, 10, 0, 0})
            << "Achtung: Auf dem Handy sind keine Daten. Die Daten auf dem Server (9 Märkte, 10 "
               "Einträge) würden gelöscht."
            << false;
        QTest::newRow("to the device from an empty server")
            << true << QList<int>({0, 0, 1, 1})
            << "Achtung: Auf dem Server sind keine Daten. Die Daten auf dem Handy (1 Markt, 1 "
               "Eintrag) würden gelöscht."
            << false;
        QTest::newRow("entries without a market are data too")
            << true << QList<int>({0, 0, 0, 2})
            << "Achtung: Auf dem Server sind keine Daten. Die Daten auf dem Handy (0 Märkte, 2 "
               "Einträge) würden gelöscht."
            << false;
    }
    void copyQuestionSaysWhatIsReplaced()
    {
        REQUIRE_SERVER(server);
        QFETCH(bool, toDevice);
        QFETCH(QList<int>, counts);
        QFETCH(QString, line);
        QFETCH(bool, yesIsDefault);
        FormFixture f(server);
        TForm1 &w = f.start();
        // Both stores are filled directly, so the counts in the question come from known rows.
        fill(w.store, Target::Server, counts[0], counts[1]);
        fill(w.store, Target::Local, counts[2], counts[3]);

        // No is answered, so nothing is copied; the local counts checked at the end must equal the
        // ones filled in.
        f.dialogs.answers << Answer::No;
        clickMenuEntry(f, toDevice ? w.btn_DatenVonPCaufHandy : w.btn_DatenVonHandyAufPC);
        QCOMPARE(f.dialogs.questions,
                 QStringList({(toDevice ? "Daten von PC auf Handy kopieren?\n"
                                        : "Daten von Handy auf PC kopieren?\n")
                              + line}));
        QCOMPARE(f.dialogs.yesDefaults, QList<bool>({yesIsDefault}));
        QVERIFY(!w.Rect_menu->isVisible());
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
        const DataCounts local = countData(w.store, Target::Local);
        QCOMPARE(QList<qlonglong>({local.markets, local.entries}),
                 QList<qlonglong>({counts[2], counts[3]}));
    }

    // Counts that cannot be read leave the question as it always was, and the copy runs.
    void unreadableCountsLeaveTheQuestionAlone()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        // Without a local palist the counts cannot be read. The question then falls back to the
        // bare line with Yes as the default, and the copy still leaves a local palist holding the
        // server's entry.
        w.store.execOn(Target::Local, "drop table palist");

        f.dialogs.answers << Answer::Yes;
        clickMenuEntry(f, w.btn_DatenVonPCaufHandy);
        QCOMPARE(f.dialogs.questions, QStringList({"Daten von PC auf Handy kopieren?"}));
        QCOMPARE(f.dialogs.yesDefaults, QList<bool>({true}));
        QCOMPARE(f.dialogs.messages, QStringList({copiedToDevice}));
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(storedNames(f, Target::Local), QStringList({"Server-Milch"}));
    }

    // A server connection that breaks off is told in German and the lamp turns red; the
    // next action connects again and the lamp turns green.
    void lostServerConnectionIsToldAndMadeAgain()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        f.addEntry("ALDI", "Server-Brot");
        f.clickMarket("REWE");
        // The server connection is cut; the next market click must report it.
        QVERIFY(killServerConnection(w.store, server));

        f.clickMarket("ALDI");
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(
            f.dialogs.errors.first().startsWith("Die Verbindung zum Server ist unterbrochen: "),
            qPrintable(f.dialogs.errors.first()));
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());

        // The next click reconnects without a question, shows the server's list, turns the lamp
        // green and adds no further error.
        f.clickMarket("ALDI");
        QCOMPARE(names(f), QStringList({"Server-Brot"}));
        QVERIFY(w.LED_Green->isVisible());
        QVERIFY(!w.LED_red->isVisible());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(w.store.mysqlActive);
    }

    // When the server does not come back, the program says so and offers to go on with
    // the local file; either answer leaves the data of both stores as it was.
    void serverThatStaysAwayOffersTheLocalFile_data()
    {
        QTest::addColumn<bool>("goLocal");
        QTest::newRow("yes: on with the local file") << true;
        QTest::newRow("no: the server again next time") << false;
    }
    void serverThatStaysAwayOffersTheLocalFile()
    {
        REQUIRE_SERVER(server);
        QFETCH(bool, goLocal);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        addLocalEntry(f, 1, "REWE", "Lokal-Brot");
        f.clickMarket("REWE");
        // The first click after the cut reports the broken connection as an error, as in the test
        // above.
        QVERIFY(killServerConnection(w.store, server));
        f.clickMarket("REWE");
        QCOMPARE(f.dialogs.errors.size(), 1);

        f.dialogs.answers << (goLocal ? Answer::Yes : Answer::No);
        {
            // The pause covers only the click inside the braces. The No branch below relies on the
            // server answering again afterwards.
            PausedServer paused(server);
            QVERIFY(paused.isPaused());
            f.clickMarket("REWE");
        }
        QCOMPARE(f.dialogs.questions.size(), 1);
        const QString question = f.dialogs.questions.first();
        QVERIFY2(question.startsWith("Die Verbindung zum Server kann nicht wiederhergestellt "
                                     "werden: "),
                 qPrintable(question));
        QVERIFY2(question.endsWith("\n\nMit der lokalen Datei weiterarbeiten?"),
                 qPrintable(question));
        // The failed reconnect comes as the question, not as a second error.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(w.LED_red->isVisible());
        QVERIFY(!w.LED_Green->isVisible());
        // The settings still name the server: the next start tries it again.
        QCOMPARE(useMySql(f), 1);

        if (goLocal) {
            QVERIFY(!w.store.mysqlActive);
            QCOMPARE(names(f), QStringList({"Lokal-Brot"}));
        } else {
            QVERIFY(w.store.mysqlActive);
            f.clickMarket("REWE");
            QCOMPARE(names(f), QStringList({"Server-Milch"}));
            QVERIFY(w.LED_Green->isVisible());
            QCOMPARE(f.dialogs.questions.size(), 1);
        }
        QCOMPARE(storedNames(f, Target::Local), QStringList({"Lokal-Brot"}));
        // A separate client reads the server, independent of the window's store, to prove that
        // both markets and the one entry survived.
        ServerClient other(server);
        QCOMPARE(other.value("select group_concat(bezeichnung) from palist"),
                 QStringLiteral("Server-Milch"));
        QCOMPARE(other.value("select group_concat(name order by nr) from markt"),
                 QStringLiteral("REWE,ALDI"));
    }

    // A copy the server breaks off shows the server's error, changes nothing on the
    // server, and the program goes on.
    void rejectedCopyShowsTheErrorAndKeepsTheServerData()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Server-Milch");
        // A 51-character name is put only into the local file, so the copy to the server fails on
        // entry Nr. 1.
        addLocalEntry(f, 1, "REWE", QString(51, u'x')); // longer than the server's column

        f.dialogs.answers << Answer::Yes;
        clickMenuEntry(f, w.btn_DatenVonHandyAufPC);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().startsWith("Der Eintrag Nr. 1 (Markt „REWE“, Artikel „"),
                 qPrintable(f.dialogs.errors.first()));
        QVERIFY(f.dialogs.messages.isEmpty());
        // The failed copy shows one error and no success message, leaves the server's markets and
        // entry as they were, and does not quit the program.
        QVERIFY(!f.quitCalled);
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Server-Milch"}));
        QCOMPARE(f.column("select name from markt order by nr"), QStringList({"REWE", "ALDI"}));
        f.clickMarket("REWE");
        QCOMPARE(names(f), QStringList({"Server-Milch"}));
    }
};

QTEST_MAIN(TestSideMenu)
#include "tst_sidemenu.moc"
