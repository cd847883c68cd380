// The window on the server while another device changes the lists: it shows the changes
// after one check (the check is run directly, no waiting), keeps its place, stays still
// while the user is busy, and refuses a command on a list that changed meanwhile.
#include "formfixture.h"
#include "roundrect.h"
#include "serverfaults.h"
#include "storecases.h"
#include "storefixture.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The window on the server with REWE chosen: Äpfel, Brot, Milch.
struct Devices
{
    explicit Devices(const ServerEnv &server)
        : f(server, true)
    {
        f.start();
        f.addMarkets({"REWE", "ALDI"});
        apfel = f.addEntry("REWE", "Äpfel", 1, 2.5);
        brot = f.addEntry("REWE", "Brot", 1, 1.99);
        milch = f.addEntry("REWE", "Milch", 2, 1.29);
        f.clickMarket("REWE");
        // After the window has read its settings: the other device uses the same server.
        device.emplace();
    }
    QStringList shown()
    {
        return f.gridColumn(PaListModel::col_artikel).filter(QRegularExpression("."));
    }

    FormFixture f;
    std::optional<OtherDevice> device;
    OtherDevice &other() { return *device; }
    qlonglong apfel = 0, brot = 0, milch = 0;
};

} // namespace

class TestLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksEveryTwoSeconds()
    {
        REQUIRE_SERVER(server);
        Devices d(server);
        QVERIFY(d.f->liveTimer->isActive());
        QCOMPARE(d.f->liveTimer->interval(), 2000);
    }

    // The other device adds, changes and deletes, and adds a market: one check shows it
    // all, on the entry the user had selected.
    void otherDevicesChangesShowAfterOneCheck()
    {
        REQUIRE_SERVER(server);
        Devices d(server);
        TForm1 &w = d.f.form();
        d.f.clickCell(1, PaListModel::col_artikel); // Brot
        d.other().list.add("REWE", {3, "Eier", 0.25, false});
        d.other().list.remove(d.apfel);
        d.other().list.change(d.milch, "REWE", 5, "Milch", 1.29);
        d.other().markets.add("EDEKA");

        w.checkForChanges();
        QCOMPARE(d.shown(), QStringList({"Brot", "Milch", "Eier"}));
        QCOMPARE(d.f.gridColumn(PaListModel::col_menge).mid(0, 3), QStringList({"1", "5", "3"}));
        QCOMPARE(w.rowNr(w.selectedRow()), d.brot);
        QVERIFY(d.f.marketButton("EDEKA"));
        QVERIFY(d.f.dialogs.errors.isEmpty() && d.f.dialogs.messages.isEmpty());

        // Nothing changed since: the check leaves the grid alone.
        w.selectRow(2);
        w.checkForChanges();
        QCOMPARE(w.selectedRow(), 2);
    }

    // While the user types, moves an entry, or works on the local file, the list stays as
    // the user sees it.
    void noCheckWhileBusy_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("entry panel open") << "panel";
        QTest::newRow("move pending") << "move";
        QTest::newRow("local file active") << "local";
    }
    void noCheckWhileBusy()
    {
        REQUIRE_SERVER(server);
        QFETCH(QString, busy);
        Devices d(server);
        TForm1 &w = d.f.form();
        if (busy == "panel") {
            w.neuerEintrag();
            w.ed_artikel->setText("Quark");
        } else if (busy == "move") {
            d.f.clickCell(0, PaListModel::col_artikel);
            w.moveToggle();
        } else {
            w.store.useLocalFile();
        }
        d.other().list.add("REWE", {1, "Eier", 0, false});
        w.checkForChanges();
        QCOMPARE(d.shown(), QStringList({"Äpfel", "Brot", "Milch"}));
        if (busy == "panel")
            QCOMPARE(w.ed_artikel->text(), QStringLiteral("Quark"));
    }

    // A check that cannot reach the server shows no message of its own: the lamp tells.
    void failedCheckShowsNothing()
    {
        REQUIRE_SERVER(server);
        Devices d(server);
        TForm1 &w = d.f.form();
        QVERIFY(killServerConnection(w.store, server));
        w.checkForChanges();
        QVERIFY(d.f.dialogs.errors.isEmpty() && d.f.dialogs.messages.isEmpty());
        QVERIFY(w.LED_red->isVisible());
        QCOMPARE(d.shown(), QStringList({"Äpfel", "Brot", "Milch"}));
        // The lost connection is left to the next action; the check does not try it.
        w.checkForChanges();
        QVERIFY(w.store.serverLost());
    }

    // A sort on a list the other device changed since the window read it: nothing is
    // written, the user is told, and the list shown now holds the other device's entry.
    void staleSortIsRefused()
    {
        REQUIRE_SERVER(server);
        Devices d(server);
        TForm1 &w = d.f.form();
        d.other().list.add("REWE", {1, "Brot vom Partner", 0, false});
        const QString both = palistDump(w.store);
        d.f.dialogs.answers << Dialogs::Answer::Yes;
        w.guarded([&] { w.btn_dringendeSortClick(); });
        QCOMPARE(d.f.dialogs.messages,
                 QStringList {QStringLiteral("Die Liste wurde inzwischen auf einem anderen Gerät "
                                             "geändert. Sie wird neu angezeigt; bitte noch "
                                             "einmal versuchen.")});
        QVERIFY(d.f.dialogs.errors.isEmpty());
        QCOMPARE(palistDump(w.store), both);
        QCOMPARE(d.shown(), QStringList({"Äpfel", "Brot", "Milch", "Brot vom Partner"}));

        // Asked again, the sort runs and keeps the partner's entry.
        d.f.dialogs.answers << Dialogs::Answer::Yes;
        w.guarded([&] { w.btn_dringendeSortClick(); });
        QCOMPARE(d.shown(), QStringList({"Äpfel", "Brot", "Brot vom Partner", "Milch"}));
    }
};

QTEST_MAIN(TestLive)
#include "tst_live.moc"
