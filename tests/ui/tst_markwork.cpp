// The marked-items menu: its panel and its six commands.
#include "glyphbutton.h"
#include "roundrect.h"
#include "storecases.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Each test starts from its own FormFixture; answers for the fixture's dialogs are queued before
// the click that asks, and the questions asked are read back afterwards in the order they came.
class TestMarkwork : public QObject
{
    Q_OBJECT

    // REWE: A (marked), B, C (marked); ALDI: X (marked), Y; EDEKA empty. REWE chosen.
    static void markedLists(FormFixture &f)
    {
        // The fifth argument of addEntry is what makes A, C and X the marked entries, as the later
        // count of three rows with urgent=1 shows.
        f.addMarkets({"REWE", "ALDI", "EDEKA"});
        f.addEntry("REWE", "A", 1, 0, 1);
        f.addEntry("REWE", "B");
        f.addEntry("REWE", "C", 2, 0, 1);
        f.addEntry("ALDI", "X", 1, 0, 1);
        f.addEntry("ALDI", "Y");
        // Choosing the first market last makes its three entries the grid's rows, so later grid
        // checks see A, B, C.
        f.clickMarket("REWE");
    }

    // Presses one of the panel's six command rows by object name; the rows are RoundRect children
    // of Rect_markwork, and a missing row fails the check with the name it was looked up by.
    static void clickEntry(TForm1 &w, const char *name)
    {
        auto *entry = w.Rect_markwork->findChild<RoundRect *>(QString::fromUtf8(name));
        QVERIFY2(entry, name);
        // Scrolls the row into the visible part of ScrollBox2 before the click, as a user would
        // have to.
        w.ScrollBox2->ensureWidgetVisible(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
    }

private Q_SLOTS:
    void panelOpensAndCloses()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        // The panel starts hidden; the menu button shows it and a second press of the same button
        // hides it again.
        QVERIFY(!w.Rect_markwork->isVisible());
        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
        f.settle();
        QVERIFY(w.Rect_markwork->isVisible());
        QCOMPARE(w.Label1->text(), QStringLiteral("Markierungen bearbeiten"));
        const QStringList texts {"Markierte in Markt verschieben",    "Markierte löschen",
                                 "alle Markierungen löschen",         "alle markieren",
                                 "alle markierte nach oben in Liste", "Liste wiederherstellen"};
        const char *labels[] = {"Llb_MarkierteinMarktverschieben",
                                "Llb_markiertelöschen",
                                "lbl_alleMarkierungenlöschen",
                                "lbl_allemarkieren",
                                "Llbl_setMarksToTop",
                                "lbl_listRedo"};
        // Each label's parent row must lie lower than the one before, which fixes the
        // top-to-bottom order of the six commands; a start of -1 lets the first row sit at y 0.
        int lastY = -1;
        for (int i = 0; i < 6; ++i) {
            auto *label = w.Rect_markwork->findChild<QLabel *>(QString::fromUtf8(labels[i]));
            QVERIFY2(label, labels[i]);
            QCOMPARE(label->text(), texts[i]);
            QVERIFY(label->parentWidget()->y() > lastY); // top to bottom
            lastY = label->parentWidget()->y();
            // Every row spans the full width of the scroll box's viewport.
            QCOMPARE(label->parentWidget()->width(), w.ScrollBox2->viewport()->width());
        }
        // The scroll box keeps a 50-pixel margin on both sides; geometry().right() is inclusive,
        // so with a panel 400 wide and the box at x 50 and 300 wide, right() is 349 and 400 - 349
        // - 1 gives 50.
        QCOMPARE(w.ScrollBox2->x(), 50);
        QCOMPARE(w.Rect_markwork->width() - w.ScrollBox2->geometry().right() - 1, 50);

        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
        QVERIFY(!w.Rect_markwork->isVisible());
        // Reopened, the panel is also closed by SpeedButton2, and neither way of closing asks a
        // question.
        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
        QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
        QVERIFY(!w.Rect_markwork->isVisible());
        QVERIFY(f.dialogs.questions.isEmpty());
    }

    void moveMarkedAcrossMarkets()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        // Mark mode is switched on first so the test can see a completed move of the marked
        // entries turn it off again.
        w.ckb_markmode->setChecked(true);
        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
        // The move command only arms the move: the panel closes and the status stays move until a
        // target market is chosen.
        clickEntry(w, "Rect_MarkierteinMarktverschieben");
        QVERIFY(!w.Rect_markwork->isVisible());
        QCOMPARE(w.status(), TStatus::move);

        f.dialogs.answers << Dialogs::Answer::Yes;
        // Choosing the empty third market asks once and then moves every marked entry of all
        // markets, not only of the chosen one: X from the second market arrives too, and by nr the
        // target holds A, C, X.
        f.clickMarket("EDEKA");
        QCOMPARE(f.dialogs.questions,
                 QStringList {"Alle markierten Artikel nach EDEKA verschieben?"});
        QCOMPARE(f.column("select bezeichnung from palist where markt='EDEKA' order by nr"),
                 QStringList({"A", "C", "X"}));
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.ckb_markmode->isChecked());
        QVERIFY(!w.markMode);
        // The first market's grid is re-read and keeps only the unmarked B.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"B"});
    }

    // However a pending move of the marked entries ends without moving, a later move of
    // one entry moves that entry only.
    void endedMarkedMoveLeavesSingleMovesAlone_data()
    {
        // The three rows end the pending move in different ways: answering No, pressing the move
        // button again, or starting an edit on a quantity cell and confirming it.
        QTest::addColumn<QString>("how");
        QTest::newRow("no to the question") << "no";
        QTest::newRow("move button again") << "button";
        QTest::newRow("click on a quantity") << "edit";
    }
    void endedMarkedMoveLeavesSingleMovesAlone()
    {
        QFETCH(QString, how);
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        w.btn_entmakierenClick();
        clickEntry(w, "Rect_MarkierteinMarktverschieben");
        if (how == "no") {
            f.dialogs.answers << Dialogs::Answer::No;
            f.clickMarket("EDEKA");
        } else if (how == "button") {
            QTest::mouseClick(w.btn_move, Qt::LeftButton);
        } else {
            // A click on the quantity cell of row 0 while the marked move is pending switches the
            // status to edit, which ends the move; the OK button then leaves edit.
            f.clickCell(0, PaListModel::col_menge);
            QCOMPARE(w.status(), TStatus::edit);
            w.btn_eingabe_okClick();
        }
        QCOMPARE(w.status(), TStatus::none);

        f.clickMarket("REWE");
        // Row 1 is B; the single move that follows must ask with B's name only.
        f.clickCell(1, PaListModel::col_artikel);
        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        f.dialogs.questions.clear();
        f.dialogs.answers << Dialogs::Answer::Yes;
        f.clickMarket("EDEKA");
        QCOMPARE(f.dialogs.questions, QStringList {"B nach EDEKA verschieben?"});
        QCOMPARE(f.column("select bezeichnung from palist where markt='EDEKA'"), QStringList {"B"});
        // The marks of A, C and X are all still set, so the ended marked move neither moved nor
        // unmarked anything.
        QCOMPARE(f.column("select count(*) from palist where urgent=1"), QStringList {"3"});
    }

    void markedMoveFailureShowsTheListAsItWas()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        // Makes the store refuse any update that would set bezeichnung to X, so the move of the
        // marked entries fails on X.
        rejectOn(f->store, "palist", "update", "NEW.bezeichnung = 'X'");
        w.btn_entmakierenClick();
        clickEntry(w, "Rect_MarkierteinMarktverschieben");
        f.dialogs.answers << Dialogs::Answer::Yes;
        f.clickMarket("EDEKA");
        QCOMPARE(f.dialogs.errors.size(), 1);
        // The error shown carries the store's rejection text.
        QVERIFY(f.dialogs.errors.first().contains("abgelehnt"));
        QCOMPARE(w.status(), TStatus::none);
        // After the failure the grid shows the first market's list as before the move, with A and
        // C still in it.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C"}));
    }

    void deleteMarked_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteMarked()
    {
        QFETCH(bool, yes);
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        w.btn_entmakierenClick();
        // Rect_menu is shown by hand so the test can see whether answering the delete question
        // hides it.
        w.Rect_menu->show();
        // The answer is queued before the click because the delete command asks at once.
        f.dialogs.answers << (yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        clickEntry(w, "Rec_markiertelöschen");
        QCOMPARE(f.dialogs.questions, QStringList {"Alle Markierten löschen?"});
        // Unlike the other commands, delete keeps the marks panel open whatever the answer.
        QVERIFY(w.Rect_markwork->isVisible());
        // With No the side menu must end hidden; with Yes its state is not checked.
        QVERIFY(!w.Rect_menu->isVisible() || yes);
        QCOMPARE(f.column("select bezeichnung from palist where markt='REWE' order by nr"),
                 yes ? QStringList({"B"}) : QStringList({"A", "B", "C"}));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel),
                 yes ? QStringList({"B"}) : QStringList({"A", "B", "C"}));
    }

    void markAllThenClearAll()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        w.btn_entmakierenClick();
        // Two Yes answers are queued at once, one for marking all and one for clearing all marks.
        f.dialogs.answers << Dialogs::Answer::Yes << Dialogs::Answer::Yes;
        clickEntry(w, "Rect_allemarkieren");
        QVERIFY(!w.Rect_markwork->isVisible());
        // Marking all sets urgent on each of the three rows shown, B included.
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList(3, "1"));
        w.btn_entmakierenClick();
        clickEntry(w, "Rect_alleMarkierungenlöschen");
        QVERIFY(!w.Rect_markwork->isVisible());
        QCOMPARE(f.dialogs.questions,
                 QStringList({"Alle markieren?", "Alle Markierungen aufheben?"}));
        // Clearing all marks is checked in the store for the first market as well as in the grid.
        QCOMPARE(f.column("select urgent from palist where markt='REWE'"), QStringList(3, "0"));
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList(3, "0"));
    }

    // Without a button for the chosen market the store changes, the grid is not re-read.
    void clearMarksWithoutMarketButton()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        // Removes the chosen market's row from the markt table only, leaving its entries and the
        // selection in place; ShowMarktButtons then rebuilds the buttons without it.
        f.form().store.execSQL("delete from markt where name='REWE'");
        w.ShowMarktButtons();
        f.dialogs.answers << Dialogs::Answer::Yes;
        // The clear-all handler is called directly, since the panel plays no part in this case.
        w.Rect_alleMarkierungenloeschenClick();
        QCOMPARE(f.column("select urgent from palist where markt='REWE'"), QStringList(3, "0"));
        // The grid still shows the marks as loaded before, 1, 0, 1 for A, B, C.
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList({"1", "0", "1"}));
    }

    void marksToTop()
    {
        FormFixture f;
        TForm1 &w = f.start();
        markedLists(f);
        w.ckb_markmode->setChecked(true);
        w.btn_entmakierenClick();
        f.dialogs.answers << Dialogs::Answer::Yes;
        // Sorting the marked entries to the top also ends mark mode and closes the panel.
        clickEntry(w, "Rect_setMarksToTop");
        QVERIFY(!w.Rect_markwork->isVisible());
        QVERIFY(!w.markMode);
        QCOMPARE(f.dialogs.questions, QStringList {"Dringende sortieren?"});
        // A and C, the marked entries, come first in their previous order, then B.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "C", "B"}));
    }

    void restoreList()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        // A is added with a sixth argument whose effect the restore command must undo: isdone
        // reads 0 for both rows afterwards.
        f.addEntry("REWE", "A", 1, 0, 0, 1);
        f.addEntry("REWE", "B");
        f.clickMarket("REWE");
        w.btn_entmakierenClick();
        // Restore asks no question, leaves the panel open and keeps the grid's order A, B.
        clickEntry(w, "Rect_Listredo");
        QVERIFY(w.Rect_markwork->isVisible());
        QVERIFY(f.dialogs.questions.isEmpty());
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B"}));
        QCOMPARE(f.column("select isdone from palist order by nr"), QStringList({"0", "0"}));
    }
};

QTEST_MAIN(TestMarkwork)
#include "tst_markwork.moc"
