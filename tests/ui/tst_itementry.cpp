// The entry panel: adding and changing entries, the duplicate test, numbering, and
// typed input that is no number.
#include "formfixture.h"
#include "glyphbutton.h"
#include "storecases.h"
#include "transfer.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TestItemEntry : public QObject
{
    Q_OBJECT

    // A started window on market REWE (and ALDI), prices on.
    static void openMarket(FormFixture &f)
    {
        f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.clickMarket("REWE");
    }

    static void typeEntry(TForm1 &w, const QString &menge, const QString &artikel,
                          const QString &preis)
    {
        // Opens the panel for a new entry. setText then fills the fields without the key handling
        // that keyClicks goes through, so text reaches the commit exactly as given: "0,99" stays
        // "0,99".
        w.neuerEintrag();
        w.ed_menge->setText(menge);
        w.ed_artikel->setText(artikel);
        w.ed_preis->setText(preis);
    }

private Q_SLOTS:
    void newEntryTypedWithCommaPrice()
    {
        FormFixture f(std::nullopt, true);
        openMarket(f);
        TForm1 &w = f.form();
        w.neuerEintrag();
        w.ed_menge->setText("2");
        QTest::keyClicks(w.ed_artikel, "Milch");
        // Typed keys are filtered: the comma becomes a point and the x is dropped, leaving 1.29.
        QTest::keyClicks(w.ed_preis, "1,29x");
        QCOMPARE(w.ed_preis->text(), QString("1.29"));
        // Return in the price field commits.
        QTest::keyClick(w.ed_preis, Qt::Key_Return);
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select markt || ':' || menge || ':' || preis from palist"),
                 QStringList({"REWE:2:1.29"}));
        // The total is 2 × 1,29 = 2,58.
        QCOMPARE(w.lbl_info->text(), QString("REWE  2,58 €"));
        // The new entry ends up selected as the last grid row.
        QCOMPARE(w.selectedRow(), w.palist->rowCount() - 1);
    }

    void everyCommitPathStores_data()
    {
        QTest::addColumn<QString>("how");
        // Five ways out of the panel, including the second panel button, and each one must store
        // the entry.
        QTest::newRow("ok button") << "ok";
        QTest::newRow("clear-style button") << "cancel";
        QTest::newRow("enter in quantity") << "menge";
        QTest::newRow("enter in item") << "artikel";
        QTest::newRow("enter in price") << "preis";
    }
    void everyCommitPathStores()
    {
        QFETCH(QString, how);
        FormFixture f(std::nullopt, true);
        openMarket(f);
        TForm1 &w = f.form();
        // Only the name is given; quantity and price are left blank.
        typeEntry(w, "", "Brot", "");
        if (how == "ok")
            QTest::mouseClick(w.btn_eingabe_ok, Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(w.btn_eingabe_cancel, Qt::LeftButton);
        else
            QTest::keyClick(how == "menge"         ? w.ed_menge
                                : how == "artikel" ? w.ed_artikel
                                                   : w.ed_preis,
                            Qt::Key_Return);
        // Empty quantity stored as 1, empty price as 0.
        QCOMPARE(f.column("select menge || ':' || bezeichnung || ':' || preis from palist"),
                 QStringList({"1:Brot:0.0"}));
        QCOMPARE(w.status(), TStatus::none);
    }

    void emptyItemWritesNothing()
    {
        FormFixture f;
        openMarket(f);
        TForm1 &w = f.form();
        // A name made only of blanks counts as empty, so nothing is written even with quantity 3.
        typeEntry(w, "3", "   ", "");
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select count(*) from palist"), QStringList({"0"}));
        QCOMPARE(w.status(), TStatus::none);
        // With no entries, the info label shows just the market name and no total.
        QCOMPARE(w.lbl_info->text(), QString("REWE"));
    }

    void duplicateTest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // "milch " matches Milch with case and the trailing blank ignored. "äpfel" is accepted
        // next to Äpfel, so the case of umlauts counts. Salz (done) and Reis (other market) do not
        // block.
        QTest::newRow("same letters other case and blank") << "milch " << true;
        QTest::newRow("umlauts compare with case") << "äpfel" << false;
        QTest::newRow("umlauts same case") << "Äpfel" << true;
        QTest::newRow("done entry does not block") << "Salz" << false;
        QTest::newRow("other market does not block") << "Reis" << false;
    }
    void duplicateTest()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        FormFixture f;
        f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "Äpfel");
        // In order: quantity 1, price 0, not marked, done.
        f.addEntry("REWE", "Salz", 1, 0, 0, /*isdone=*/1);
        f.addEntry("ALDI", "Reis");
        f.clickMarket("REWE");
        TForm1 &w = f.form();
        typeEntry(w, "1", typed, "");
        w.btn_eingabe_okClick();
        // Four entries exist before the commit; an accepted name makes five.
        QCOMPARE(f.column("select count(*) from palist").first().toInt(), refused ? 4 : 5);
        // A refusal shows in the info label, and the panel still closes with status none.
        QCOMPARE(w.lbl_info->text() == "bereits vorhanden", refused);
        QCOMPARE(w.status(), TStatus::none);
    }

    void editChangesTheSelectedEntry()
    {
        FormFixture f(std::nullopt, true);
        f.start();
        f.addMarkets({"REWE"});
        // Milch has quantity 2, price 1234.5 and is marked.
        f.addEntry("REWE", "Milch", 2, 1234.5, /*urgent=*/1);
        f.addEntry("REWE", "Brot", 1, 2.0);
        f.clickMarket("REWE");
        TForm1 &w = f.form();
        f.clickCell(0, PaListModel::Col_preis);
        QCOMPARE(w.status(), TStatus::edit);
        // The price reaches the field as a plain number, never as 1.234,50.
        QCOMPARE(w.ed_preis->text(), QString("1234.50"));
        // Focus goes to the price field, which can only be checked while the window is active.
        QVERIFY(w.ed_preis->hasFocus() || !w.isActiveWindow());
        w.ed_artikel->setText("Vollmilch");
        w.ed_menge->setText("3");
        // Name and quantity change, and the price written back stays 1234.5.
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select bezeichnung from palist order by nr"),
                 QStringList({"Vollmilch", "Brot"}));
        QCOMPARE(f.column("select menge from palist order by nr"), QStringList({"3", "1"}));
        QCOMPARE(f.column("select preis from palist order by nr").first().toDouble(), 1234.5);

        // Clearing the price stores 0.
        f.clickCell(1, PaListModel::col_menge);
        w.ed_preis->clear();
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select preis from palist order by nr").last().toDouble(), 0.0);
    }

    // The panel writes to the entry it was filled from, whatever row is selected when it
    // commits; an entry that left the list meanwhile is replaced by no other.
    void editWritesToTheEntryItWasFilledFrom_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("gone");
        QTest::newRow("another row selected") << "select" << false;
        QTest::newRow("list read again") << "reread" << false;
        QTest::newRow("ticked off elsewhere") << "tickoff" << true;
        QTest::newRow("deleted elsewhere") << "delete" << true;
        QTest::newRow("moved to another market elsewhere") << "move" << true;
    }
    void editWritesToTheEntryItWasFilledFrom()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, gone);
        FormFixture f(std::nullopt, true);
        f.start();
        f.addMarkets({"REWE", "ALDI"});
        // milch keeps Milch's number so it can be looked up after the other rows change.
        const qlonglong milch = f.addEntry("REWE", "Milch", 1);
        f.addEntry("REWE", "Brot", 2);
        f.addEntry("REWE", "Käse", 3);
        f.clickMarket("REWE");
        TForm1 &w = f.form();
        // The panel is filled from Milch (row 0) and 7 is typed, but not committed.
        f.clickCell(0, PaListModel::col_menge);
        w.ed_menge->setText("7");

        Store &store = f->store;
        if (meanwhile == "select") {
            w.selectRow(2);
        } else if (meanwhile == "reread") {
            // Brot leaves and the grid is read again, so row 1 is now Käse; the commit must not
            // touch it.
            store.execSQL("delete from palist where bezeichnung = 'Brot'");
            w.ShowDatas();
            w.selectRow(1);
        } else if (meanwhile == "tickoff") {
            // This and the next two branches change Milch in the store only, without the form
            // seeing it.
            store.execSQL("update palist set isdone = 1 where nr = ?", {milch});
        } else if (meanwhile == "delete") {
            store.execSQL("delete from palist where nr = ?", {milch});
        } else {
            store.execSQL("update palist set markt = 'ALDI' where nr = ?", {milch});
        }
        // Names with quantities of all other entries before the commit; afterwards they must be
        // the same.
        const QStringList others = f.column("select bezeichnung || menge from palist where nr <> "
                                            + QString::number(milch));
        w.btn_eingabe_okClick();

        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(f.column("select bezeichnung || menge from palist where nr <> "
                          + QString::number(milch)),
                 others);
        const QStringList milk
            = f.column("select menge from palist where nr = " + QString::number(milch));
        if (gone) {
            // Milch either no longer exists or still has its old quantity 1, and the label says
            // nothing was changed.
            QVERIFY(milk.isEmpty() || milk.first() == "1");
            QCOMPARE(w.lbl_info->text(),
                     QStringLiteral("Eintrag nicht mehr in der Liste – nichts geändert"));
        } else {
            QCOMPARE(milk, QStringList {"7"});
        }
    }

    // A write the store refuses keeps the panel with what was typed, in its mode; the
    // message says in German that nothing was stored. The next try goes through.
    void failedWriteKeepsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("editing");
        // Four rows: local or server store, each with an insert and an edit.
        for (bool server : {false, true}) {
            for (bool editing : {false, true})
                QTest::addRow("%s: %s", server ? "server" : "local", editing ? "edit" : "insert")
                    << server << editing;
        }
    }
    void failedWriteKeepsWhatWasTyped()
    {
        FETCH_STORE(env);
        QFETCH(bool, editing);
        FormFixture f(env, true);
        openMarket(f);
        f.addEntry("REWE", "Milch", 2, 1.5);
        TForm1 &w = f.form();
        w.ShowDatas();
        // The condition 1 = 1 rejects every insert, or every update when editing.
        rejectOn(f->store, "palist", editing ? "update" : "insert", "1 = 1");
        if (editing)
            f.clickCell(0, PaListModel::col_menge);
        else
            w.neuerEintrag();
        w.ed_menge->setText("3");
        // The name has letters outside ASCII and a single quote, so keeping the typed text is
        // checked on more than plain letters.
        w.ed_artikel->setText("Żółć 'x'");
        w.ed_preis->setText("0,99");
        // The enabled state of each command button, compared before and after the failed commit.
        const auto enabled = [&] {
            QList<bool> out;
            for (GlyphButton *button : w.commandButtons())
                out << button->isEnabled();
            return out;
        };
        const QList<bool> buttons = enabled();
        w.guarded([&] { w.btn_eingabe_okClick(); });

        // Exactly one error dialog: it starts with the German not-stored line and includes the
        // rejection text.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().startsWith("Der Eintrag wurde nicht gespeichert.\n")
                     && f.dialogs.errors.first().contains("abgelehnt"),
                 qPrintable(f.dialogs.errors.first()));
        QVERIFY(w.pnl_eingabe->isVisible());
        QCOMPARE(w.status(), editing ? TStatus::edit : TStatus::insert);
        QCOMPARE(w.ed_menge->text(), QStringLiteral("3"));
        QCOMPARE(w.ed_artikel->text(), QStringLiteral("Żółć 'x'"));
        QCOMPARE(w.ed_preis->text(), QStringLiteral("0,99"));
        QCOMPARE(enabled(), buttons);
        // The store still holds only Milch.
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList {"Milch"});

        // With the rejecting trigger dropped, the same commit succeeds. Editing replaces Milch,
        // while inserting adds the new entry after it.
        f->store.execSQL("drop trigger palunka_reject");
        w.btn_eingabe_okClick();
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select bezeichnung from palist order by nr"),
                 editing ? QStringList {"Żółć 'x'"} : QStringList({"Milch", "Żółć 'x'"}));
    }

    // The largest price both stores hold exactly survives a copy in both directions.
    void largestPriceSurvivesBothStores()
    {
        REQUIRE_SERVER(server);
        FormFixture f(server, true);
        openMarket(f);
        TForm1 &w = f.form();
        typeEntry(w, "1", "Teuer", "99999,99");
        w.btn_eingabe_okClick();
        // A negative price of the same size is stored as well.
        typeEntry(w, "1", "Gutschrift", "-99999,99");
        w.btn_eingabe_okClick();
        // No message means neither price was refused.
        QVERIFY(f.dialogs.messages.isEmpty());
        const QString prices = "select preis from palist order by nr";
        // Reads the prices from one store and formats them with two decimals, so 99999.99 compares
        // as text.
        const auto exact = [&](Store::Target target) {
            QStringList out;
            for (ResultSet rs = f->store.openOn(target, prices); !rs.eof(); rs.next())
                out << QString::number(rs.value(0).toDouble(), 'f', 2);
            return out;
        };
        const QStringList expected {"99999.99", "-99999.99"};
        QCOMPARE(exact(Store::Target::Server), expected);
        // Copies server to local and checks, then copies back to the server and checks again.
        transfer::serverToLocal(f->store);
        QCOMPARE(exact(Store::Target::Local), expected);
        transfer::localToServer(f->store);
        QCOMPARE(exact(Store::Target::Server), expected);
        // The grid shows the prices with German grouping and a decimal comma.
        QCOMPARE(f.gridColumn(PaListModel::Col_preis), QStringList({"99.999,99", "-99.999,99"}));
    }

    void inputThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        for (bool server : {false, true}) {
            const char *s = server ? "server: " : "local: ";
            // Quantities refused: letters, a fraction and a lone minus.
            for (const char *m : {"abc", "1.5", "-"})
                QTest::addRow("%squantity %s", s, m) << server << QString(m) << QString("1");
            // The last ones are numbers, but not prices the server holds exactly.
            for (const char *p :
                 {"1.2.3", "-", "1e5", "--1", "100000", "-100000,5", "9999999,99", "1,299"})
                QTest::addRow("%sprice %s", s, p) << server << QString("1") << QString(p);
        }
    }
    void inputThatIsNoNumberIsRefused()
    {
        FETCH_STORE(env);
        QFETCH(QString, menge);
        QFETCH(QString, preis);
        FormFixture f(env, true);
        openMarket(f);
        f.addEntry("REWE", "Milch", 2, 1.5);
        TForm1 &w = f.form();
        w.ShowDatas();
        // Each input goes through a new entry and then through an edit of Milch.
        for (bool editing : {false, true}) {
            // The dialog records are cleared, so each pass counts only its own message.
            f.dialogs.clear();
            if (editing) {
                f.clickCell(0, PaListModel::col_menge);
                w.ed_menge->setText(menge);
                w.ed_preis->setText(preis);
            } else {
                typeEntry(w, menge, "Brot", preis);
            }
            w.btn_eingabe_okClick();
            // A refusal gives one message dialog, not an error dialog.
            QCOMPARE(f.dialogs.messages.size(), 1);
            QVERIFY(f.dialogs.errors.isEmpty());
            // Nothing written; the panel stays open with what was typed.
            QVERIFY(w.pnl_eingabe->isVisible());
            QCOMPARE(w.ed_menge->text(), menge);
            QCOMPARE(w.ed_preis->text(), preis);
            QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Milch"}));
            QCOMPARE(f.column("select menge from palist"), QStringList({"2"}));
            // Resets the status, so the next pass starts with no pending mode.
            w.Setstatus(TStatus::none);
        }
    }

    void acceptedNumbers_data()
    {
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("stored");
        // Comma 1,29 is stored as 1.29; a blank price as 0.0; a blank quantity as 1; ".5" as 0.5;
        // -2.5 is kept; 99999,99 becomes 99999.99.
        QTest::newRow("comma price") << "2"
                                     << "1,29"
                                     << "2:1.29";
        QTest::newRow("blank price") << "1"
                                     << "  "
                                     << "1:0.0";
        QTest::newRow("blank quantity") << " "
                                        << ".5"
                                        << "1:0.5";
        QTest::newRow("negative price") << "1"
                                        << "-2.5"
                                        << "1:-2.5";
        QTest::newRow("largest price") << "1"
                                       << "99999,99"
                                       << "1:99999.99";
    }
    void acceptedNumbers()
    {
        QFETCH(QString, menge);
        QFETCH(QString, preis);
        QFETCH(QString, stored);
        FormFixture f(std::nullopt, true);
        openMarket(f);
        TForm1 &w = f.form();
        typeEntry(w, menge, "Brot", preis);
        w.btn_eingabe_okClick();
        // Each expected value has the form quantity:price.
        QCOMPARE(f.column("select menge || ':' || preis from palist"), QStringList({stored}));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // The typed name reaches the store and the grid as it was typed: not trimmed, not
    // escaped.
    void namesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes, backslash, umlauts, emoji")
            << QString("Mama's \"Kuchen\" C:\\ Äpfel 😀");
        // Exactly 50 characters, the most the field takes (see the next test).
        QTest::newRow("50 characters") << QString(50, QChar(u'x'));
        QTest::newRow("surrounding blanks") << QString("  Tee  ");
    }
    void namesAreStoredExactly()
    {
        QFETCH(QString, name);
        FormFixture f;
        openMarket(f);
        TForm1 &w = f.form();
        typeEntry(w, "1", name, "");
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList({name}));
        // The grid's first row shows the same text.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel).first(), name);
    }

    void itemFieldTakesAtMost50Characters()
    {
        FormFixture f;
        openMarket(f);
        TForm1 &w = f.form();
        w.neuerEintrag();
        // Typing 51 characters leaves 50; the last key is not taken.
        QTest::keyClicks(w.ed_artikel, QString(51, QChar(u'y')));
        QCOMPARE(w.ed_artikel->text().size(), 50);
    }

    void cursorButtonsMoveOnlyTheCursor()
    {
        FormFixture f;
        openMarket(f);
        TForm1 &w = f.form();
        w.neuerEintrag();
        w.ed_artikel->setText("Milch");
        w.ed_artikel->setCursorPosition(5);
        // Starting at 5, two left clicks give 3 and one right click gives 4. Nine more left clicks
        // stop at 0 and go no lower.
        QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 3);
        QTest::mouseClick(w.btn_right, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 4);
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 0);
        // The buttons move the cursor but never change the text.
        QCOMPARE(w.ed_artikel->text(), QString("Milch"));
    }
};

QTEST_MAIN(TestItemEntry)
#include "tst_itementry.moc"
