// The backups screen as the user reaches it from the side menu: what it lists for the
// active store, restoring a backup (the old lists come back into the main window), a
// damaged backup, deleting, a store switch under the open screen, and a failed restore.
// What a backup holds and how it is made is checked on the data layer (tst_transfer).
#include "Tfrm_maerkte.h"
#include "backupsscreen.h"
#include "formfixture.h"
#include "globals.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "storecases.h"
#include "transfer.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using Target = Store::Target;
using Answer = Dialogs::Answer;

namespace {

// The main window on the row's store and the backups screen opened from its side menu.
struct BackupsFixture
{
    explicit BackupsFixture(const std::optional<ServerEnv> &server)
        : f(server)
    {
        f.start();
    }

    BackupsScreen *open()
    {
        clickMenu(f->btn_sicherungen);
        screen = f->frm_sicherungen;
        return screen;
    }
    void clickMenu(RoundRect *entry)
    {
        if (!f->Rect_menu->isVisible())
            QTest::mouseClick(f->btn_menu, Qt::LeftButton);
        QTest::mouseClick(entry, Qt::LeftButton);
        f.settle();
    }
    QStringList column(int column) const
    {
        QStringList out;
        for (int r = 0; r < screen->sgd_sicherungen->rowCount(); ++r) {
            const QTableWidgetItem *item = screen->sgd_sicherungen->item(r, column);
            out << (item ? item->text() : QString());
        }
        return out;
    }
    void clickRow(int row)
    {
        QTableWidget *grid = screen->sgd_sicherungen;
        const QModelIndex index = grid->model()->index(row, BackupsScreen::col_reason);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        f.settle();
    }
    void click(QToolButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        f.settle();
    }
    QStringList barNames()
    {
        QStringList out;
        for (QLabel *label : std::as_const(f->marktLabels))
            out << label->text();
        return out;
    }
    QStringList listNames() { return f.gridColumn(PaListModel::col_artikel); }

    FormFixture f;
    QPointer<BackupsScreen> screen;
};

// Data written straight into one store, whichever is active.
void seed(Store &store, Target target, const QStringList &markets,
          const QList<std::pair<QString, QString>> &entries)
{
    store.execOn(target, "delete from " + tabMarkt);
    store.execOn(target, "delete from " + tabListe);
    int nr = 1;
    for (const QString &name : markets)
        store.execOn(target, "insert into " + tabMarkt + " (nr,name) values (?, ?)", {nr++, name});
    nr = 1;
    for (const auto &[markt, name] : entries)
        store.execOn(target,
                     "insert into " + tabListe
                         + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                           "values (?, 1, 0, 0, ?, ?, 0)",
                     {nr++, markt, name});
}

// Keeps the active store's data as a backup, as a copy does before it replaces them. On
// the server the copy from the device runs for real: the server then holds the local data.
void keepBackup(FormFixture &f)
{
    if (f->store.mysqlActive)
        transfer::localToServer(f->store);
    else
        Backups(f->store).saveLocal(BackupReason::CopyFromServer);
}

// A backup of 2 January 2026 that cannot be read: a local file that is no database, or
// server tables of which one is missing.
void addDamagedBackup(FormFixture &f)
{
    if (f->store.mysqlActive) {
        f->store.execSQL(Store::createTableSQL(Target::Server, tabListe,
                                               "palist_bak_20260102_030405_vor_kopie_vom_handy"));
        return;
    }
    QDir().mkpath(Backups::localFolder());
    QFile file(Backups::localFolder() + "palunka-2026-01-02_03-04-05-vor-Kopie-vom-Server.db");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Das ist keine Datenbank.");
}

const QRegularExpression
    germanDateTime(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

} // namespace

class TestBackupsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Newest first, with the time of day to the second, what made each, and what it
    // holds; a damaged one says so. The screen looks like the markets screen.
    void listShowsTheBackupsNewestFirst()
    {
        BackupsFixture b(std::nullopt);
        seed(b.f->store, Target::Local, {"REWE"}, {});
        keepBackup(b.f);
        seed(b.f->store, Target::Local, {"REWE", "ALDI"}, {{"REWE", "Milch"}});
        Backups(b.f->store).saveLocal(BackupReason::Restore);
        addDamagedBackup(b.f);
        const std::vector<Backup> stored = Backups(b.f->store).list(Target::Local);
        QCOMPARE(stored.size(), size_t(3));

        BackupsScreen *s = b.open();
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QVERIFY(s->isWindow());
        QCOMPARE(s->parentWidget(), &b.f.form());
        QCOMPARE(s->windowModality(), Qt::NonModal);
        QCOMPARE(s->windowTitle(), QStringLiteral("Sicherungen"));
        QCOMPARE(s->lbl_info->text(), QStringLiteral("Sicherungen"));
        QCOMPARE(s->lbl_info->font().pixelSize(), 30);
        const QRect work = b.f->screen()->availableGeometry();
        QCOMPARE(s->frameGeometry().height(), work.height());
        QCOMPARE(s->frameGeometry().top(), work.top());
        QCOMPARE(s->lbl_speicher->text(), QStringLiteral("Sicherungen der lokalen Datei"));
        for (const auto &[button, glyph, tip] :
             {std::tuple {s->btn_wiederherstellen, 22, "Sicherung wiederherstellen"},
              std::tuple {s->btn_loeschen, 7, "Sicherung löschen (Entf)"}}) {
            QCOMPARE(button->findChild<GlyphButton *>()->imageIndex(), glyph);
            QCOMPARE(button->toolTip(), QString::fromUtf8(tip));
            QCOMPARE(button->accessibleName(), QString::fromUtf8(tip));
            QCOMPARE(button->size(), QSize(40, 40));
            QVERIFY(!button->isEnabled()); // nothing chosen yet
        }
        QCOMPARE(s->btn_close->size(), QSize(32, 30));
        QStringList titles;
        for (int c = 0; c < 4; ++c)
            titles << s->sgd_sicherungen->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"Gesichert am", "Anlass", "Märkte", "Einträge"}));

        const QStringList made = b.column(BackupsScreen::col_made);
        for (size_t i = 0; i < stored.size(); ++i) {
            QVERIFY2(germanDateTime.match(made[i]).hasMatch(), qPrintable(made[i]));
            QCOMPARE(made[i], stored[i].made.toString("dd.MM.yyyy HH:mm:ss"));
        }
        QCOMPARE(made.last(), QStringLiteral("02.01.2026 03:04:05"));
        QCOMPARE(
            b.column(BackupsScreen::col_reason),
            QStringList({"vor Wiederherstellung", "vor Kopie vom Server", "vor Kopie vom Server"}));
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"2", "1", "beschädigt"}));
        QCOMPARE(b.column(BackupsScreen::col_entries), QStringList({"1", "0", ""}));
        QCOMPARE(s->sgd_sicherungen->columnSpan(2, BackupsScreen::col_markets), 2);

        b.clickRow(1);
        QCOMPARE(s->currentBackup()->id, stored[1].id);
        QVERIFY(s->btn_wiederherstellen->isEnabled());
        QVERIFY(s->btn_loeschen->isEnabled());
        QVERIFY(b.f.dialogs.errors.isEmpty());

        // Closing frees the screen; the menu entry then opens a new one, which Escape closes.
        b.click(s->btn_close);
        QTRY_VERIFY(b.screen.isNull());
        QVERIFY(b.open());
        QTest::keyClick(b.screen->sgd_sicherungen, Qt::Key_Escape);
        QTRY_VERIFY(b.screen.isNull());
    }

    // The user's way back after a copy replaced the wrong side: the backup the copy kept
    // is restored, and the main window and an open markets screen show the old data again.
    void restoreBringsTheReplacedListsBack_data()
    {
        QTest::addColumn<Target>("to");
        QTest::newRow("device replaced by the PC's data") << Target::Local;
        QTest::newRow("PC replaced by the device's data") << Target::Server;
    }
    void restoreBringsTheReplacedListsBack()
    {
        REQUIRE_SERVER(server);
        QFETCH(Target, to);
        const Target from = to == Target::Local ? Target::Server : Target::Local;
        BackupsFixture b(server);
        seed(b.f->store, to, {"REWE", "ALDI"}, {{"REWE", "Alt-Milch"}, {"ALDI", "Alt-Brot"}});
        seed(b.f->store, from, {"REWE", "Edeka"}, {{"REWE", "Neu-Käse"}});
        b.f->ShowMarktButtons();
        b.f.clickMarket("REWE");

        b.f.dialogs.answers << Answer::Yes;
        b.clickMenu(to == Target::Local ? b.f->btn_DatenVonPCaufHandy
                                        : b.f->btn_DatenVonHandyAufPC);
        QString copied = "Daten wurden übertragen\nEine Sicherung der alten Daten liegt unter "
                         "Sicherungen.";
        if (to == Target::Local)
            copied += "\nSie ist dort zu sehen, sobald die lokale Datei aktiv ist.";
        QCOMPARE(b.f.dialogs.messages, QStringList {copied});
        if (to == Target::Local) {
            QTest::mouseClick(b.f->LED_Green, Qt::LeftButton); // on with the device's data
            b.f.settle();
            QVERIFY(!b.f->store.mysqlActive);
        } else {
            b.f.clickMarket("REWE");
        }
        QCOMPARE(b.listNames(), QStringList({"Neu-Käse"}));

        b.clickMenu(b.f->btn_maerkte);
        QPointer<Tfrm_maerkte> markets = b.f->frm_maerkte;
        BackupsScreen *s = b.open();
        QCOMPARE(s->lbl_speicher->text(),
                 to == Target::Local ? QStringLiteral("Sicherungen der lokalen Datei")
                                     : QStringLiteral("Sicherungen auf dem Server"));
        QCOMPARE(
            b.column(BackupsScreen::col_reason),
            QStringList({to == Target::Local ? "vor Kopie vom Server" : "vor Kopie vom Handy"}));
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"2"}));
        QCOMPARE(b.column(BackupsScreen::col_entries), QStringList({"2"}));
        const QString made = b.column(BackupsScreen::col_made).first();

        // No, the default answer, changes nothing.
        b.f.dialogs.clear();
        b.clickRow(0);
        b.f.dialogs.answers << Answer::No;
        b.click(s->btn_wiederherstellen);
        const QString question = "Sicherung vom " + made
            + " wiederherstellen?\nSie enthält 2 Märkte, 2 Einträge. Die jetzigen Daten "
            + (to == Target::Local ? "der lokalen Datei" : "auf dem Server")
            + " werden dadurch ersetzt; sie bleiben als neue Sicherung erhalten.";
        QCOMPARE(b.f.dialogs.questions, QStringList({question}));
        QCOMPARE(b.f.dialogs.yesDefaults, QList<bool>({false}));
        QCOMPARE(b.column(BackupsScreen::col_made), QStringList({made}));
        QCOMPARE(b.listNames(), QStringList({"Neu-Käse"}));

        b.f.dialogs.answers << Answer::Yes;
        b.click(s->btn_wiederherstellen);
        QCOMPARE(b.listNames(), QStringList({"Alt-Milch"}));
        QCOMPARE(b.barNames(), QStringList({"REWE", "ALDI"}));
        b.f.clickMarket("ALDI");
        QCOMPARE(b.listNames(), QStringList({"Alt-Brot"}));
        QVERIFY(markets);
        QCOMPARE(markets->nameCell(1), QStringLiteral("ALDI"));
        // What the restore replaced is kept in its turn; the restored backup stays chosen.
        QCOMPARE(
            b.column(BackupsScreen::col_reason),
            QStringList({"vor Wiederherstellung",
                         to == Target::Local ? "vor Kopie vom Server" : "vor Kopie vom Handy"}));
        QCOMPARE(b.column(BackupsScreen::col_entries), QStringList({"1", "2"}));
        QCOMPARE(b.column(BackupsScreen::col_made).last(), made);
        QCOMPARE(s->sgd_sicherungen->currentRow(), 1);
        QVERIFY(b.f.dialogs.errors.isEmpty());
        QVERIFY(b.f.dialogs.messages.isEmpty()); // no note: no old backup was left over
    }

    // A damaged backup cannot be restored, which the user is told, but it can be deleted
    // like any other; deleting asks first, with No as the default.
    void damagedBackupCanOnlyBeDeleted_data() { addStoreRows(); }
    void damagedBackupCanOnlyBeDeleted()
    {
        FETCH_STORE(env);
        BackupsFixture b(env);
        b.f.addMarkets({"REWE", "ALDI"});
        b.f.addEntry("REWE", "Milch");
        addDamagedBackup(b.f);
        const QString before = palistDump(b.f->store);
        BackupsScreen *s = b.open();
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"beschädigt"}));

        b.clickRow(0);
        b.click(s->btn_wiederherstellen);
        QVERIFY(b.f.dialogs.questions.isEmpty());
        QCOMPARE(b.f.dialogs.messages,
                 QStringList({"Die Sicherung vom 02.01.2026 03:04:05 ist beschädigt und kann "
                              "nicht wiederhergestellt werden. Sie kann nur gelöscht werden."}));
        QCOMPARE(palistDump(b.f->store), before);

        const QString question = QStringLiteral("Sicherung vom 02.01.2026 03:04:05 löschen?\nSie "
                                                "kann danach nicht mehr wiederhergestellt werden.");
        b.f.dialogs.answers << Answer::No;
        QTest::keyClick(s->sgd_sicherungen, Qt::Key_Delete);
        b.f.settle();
        QCOMPARE(b.f.dialogs.questions, QStringList({question}));
        QCOMPARE(b.f.dialogs.yesDefaults, QList<bool>({false}));
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"beschädigt"}));

        b.f.dialogs.answers << Answer::Yes;
        b.click(s->btn_loeschen);
        QCOMPARE(b.f.dialogs.questions, QStringList({question, question}));
        QCOMPARE(s->sgd_sicherungen->rowCount(), 0);
        QVERIFY(Backups(b.f->store).list(b.f->store.active()).empty());
        QCOMPARE(s->lbl_speicher->text(),
                 b.f->store.mysqlActive
                     ? QStringLiteral("Noch keine Sicherungen auf dem Server")
                     : QStringLiteral("Noch keine Sicherungen der lokalen Datei"));
        QVERIFY(!s->btn_wiederherstellen->isEnabled());
        QVERIFY(!s->btn_loeschen->isEnabled());
        QCOMPARE(palistDump(b.f->store), before);
        QVERIFY(b.f.dialogs.errors.isEmpty());
    }

    // The screen is not modal: the store can be switched and a copy run while it is open.
    // It then lists the backups of the store that is active now.
    void followsTheActiveStore()
    {
        REQUIRE_SERVER(server);
        BackupsFixture b(server);
        b.f.addMarkets({"REWE", "ALDI"});
        seed(b.f->store, Target::Local, {"REWE", "ALDI", "Edeka"}, {});
        Backups(b.f->store).saveLocal(BackupReason::Restore);
        BackupsScreen *s = b.open();
        QCOMPARE(s->lbl_speicher->text(), QStringLiteral("Noch keine Sicherungen auf dem Server"));
        QCOMPARE(s->sgd_sicherungen->rowCount(), 0);
        // The device's backup is there, out of this list's reach: the screen says where.
        QVERIFY(s->lbl_woanders->isVisible());
        QCOMPARE(s->lbl_woanders->text(),
                 QStringLiteral("Eine Sicherung der lokalen Datei erscheint hier, sobald die "
                                "lokale Datei aktiv ist."));

        QTest::mouseClick(b.f->LED_Green, Qt::LeftButton);
        b.f.settle();
        QCOMPARE(s->target(), Target::Local);
        QCOMPARE(s->lbl_speicher->text(), QStringLiteral("Sicherungen der lokalen Datei"));
        QVERIFY(!s->lbl_woanders->isVisible());
        QCOMPARE(b.column(BackupsScreen::col_reason), QStringList({"vor Wiederherstellung"}));
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"3"}));

        b.f.dialogs.answers << Answer::Yes << Answer::Yes;
        QTest::mouseClick(b.f->LED_red, Qt::LeftButton);
        b.f.settle();
        b.clickMenu(b.f->btn_DatenVonHandyAufPC);
        QVERIFY(b.f.dialogs.errors.isEmpty());
        QCOMPARE(s->target(), Target::Server);
        QCOMPARE(s->lbl_speicher->text(), QStringLiteral("Sicherungen auf dem Server"));
        QCOMPARE(b.column(BackupsScreen::col_reason), QStringList({"vor Kopie vom Handy"}));
        QCOMPARE(b.column(BackupsScreen::col_markets), QStringList({"2"}));
    }

    // A backup deleted behind the screen: the restore is refused with the store's German
    // text, nothing changes, and the list shows what is there now.
    void restoreOfAVanishedBackupIsRefused_data() { addStoreRows(); }
    void restoreOfAVanishedBackupIsRefused()
    {
        FETCH_STORE(env);
        BackupsFixture b(env);
        b.f.addMarkets({"REWE", "ALDI"});
        b.f.addEntry("REWE", "Milch");
        keepBackup(b.f);
        b.f.addEntry("ALDI", "Brot");
        const QString before = palistDump(b.f->store);
        BackupsScreen *s = b.open();
        const QString made = b.column(BackupsScreen::col_made).first();
        b.clickRow(0);
        Backups(b.f->store).remove(b.f->store.active(), *s->currentBackup());

        b.f.dialogs.answers << Answer::Yes;
        b.click(s->btn_wiederherstellen);
        QCOMPARE(b.f.dialogs.errors,
                 QStringList({"Die Sicherung vom " + made + " ist nicht mehr vorhanden."}));
        QCOMPARE(palistDump(b.f->store), before);
        QCOMPARE(s->sgd_sicherungen->rowCount(), 0);
        QVERIFY(!s->btn_wiederherstellen->isEnabled());
        QVERIFY(s->isVisible());
    }
};

QTEST_MAIN(TestBackupsScreen)
#include "tst_backupsscreen.moc"
