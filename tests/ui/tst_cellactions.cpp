// Clicks on the list grid: moving an entry within its list, marking, taking a row into
// the entry panel, ticking off and deleting.
#include "formfixture.h"
#include "glyphbutton.h"
#include "storecases.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

class TestCellActions : public QObject
{
    Q_OBJECT

    // A, B, C, D in REWE; A costs 1.234,50 and C nothing; B is marked.
    static QList<qlonglong> abcd(FormFixture &f)
    {
        f.addMarkets({"REWE", "ALDI"});
        QList<qlonglong> nrs;
        // Arguments after the name are quantity, price and, for B, the mark. The returned list
        // holds the new numbers in insertion order, so nrs[i] is the entry in grid row i until
        // something moves.
        nrs << f.addEntry("REWE", "A", 2, 1234.5) << f.addEntry("REWE", "B", 1, 1.29, 1)
            << f.addEntry("REWE", "C", 3, 0) << f.addEntry("REWE", "D", 4, 0.5);
        // Z only fills the second market. deleteAsksAndDeletesTheSelectedEntry checks that it is
        // still there after a delete in the first market.
        f.addEntry("ALDI", "Z");
        // Opening the first market last puts A to D into the grid as rows 0 to 3.
        f.clickMarket("REWE");
        return nrs;
    }

private Q_SLOTS:
    void moveWithinList()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        const QList<qlonglong> nrs = abcd(f);

        // D (row 3) is picked for the move. It is then dropped on B (row 1): D takes B's place and
        // B and C slide down one, giving A, D, B, C.
        f.clickCell(3, PaListModel::col_artikel);
        // The move button only arms the move; the next grid click names the target.
        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::move);
        f.clickCell(1, PaListModel::col_artikel);

        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "D", "B", "C"}));
        QCOMPARE(f.gridColumn(PaListModel::col_menge), QStringList({"2", "4", "1", "3"}));
        // Prices follow their entries in German format, and C's zero price shows as an empty cell.
        QCOMPARE(f.gridColumn(PaListModel::Col_preis),
                 QStringList({"1.234,50", "0,50", "1,29", ""}));
        // The rows keep their numbers; the contents moved.
        QStringList numbers;
        for (qlonglong nr : nrs)
            numbers << QString::number(nr);
        QCOMPARE(f.gridColumn(PaListModel::col_nr), numbers);
        // Read in number order, the store holds the new order. So a move puts names, quantities
        // and prices onto the fixed numbers.
        QCOMPARE(f.column("select bezeichnung from palist where markt='REWE' order by nr"),
                 QStringList({"A", "D", "B", "C"}));
        // A move that succeeds raises no error dialog.
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Clicking the row being moved writes every row back unchanged and keeps the move
    // pending; a click on a quantity cell ends it without moving.
    void moveOntoItselfAndCancelByEditing()
    {
        FormFixture f;
        TForm1 &w = f.start();
        abcd(f);
        // A dump of the whole table, compared after each step to show that nothing was written.
        const QString before = palistDump(f->store);
        f.clickCell(2, PaListModel::col_artikel);
        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        // Row 2 is C, the same row that was picked for the move.
        f.clickCell(2, PaListModel::col_artikel);
        QCOMPARE(w.status(), TStatus::move);
        QCOMPARE(palistDump(f->store), before);

        // A click on a quantity cell switches from move to edit and loads A into the entry panel.
        f.clickCell(0, PaListModel::col_menge);
        QCOMPARE(w.status(), TStatus::edit);
        QCOMPARE(w.ed_artikel->text(), QStringLiteral("A"));
        // While editing, a click on D's name cell reloads the panel with D; it moves nothing and
        // writes nothing.
        f.clickCell(3, PaListModel::col_artikel);
        QCOMPARE(w.status(), TStatus::edit);
        QCOMPARE(palistDump(f->store), before);
        QCOMPARE(w.ed_artikel->text(), QStringLiteral("D"));
    }

    void moveFailureShowsTheListAsItWas()
    {
        FormFixture f;
        TForm1 &w = f.start();
        abcd(f);
        // Any update that changes a name is rejected. A move has to change names, so the move
        // fails in the store.
        rejectOn(f->store, "palist", "update", "NEW.bezeichnung <> OLD.bezeichnung");
        const QStringList shown = f.gridColumn(PaListModel::col_artikel);

        // Same as selecting D and pressing the move button, but done through the form's methods.
        w.selectRow(3);
        w.moveToggle();
        // Target is A. Exactly one error dialog follows, its text carries "abgelehnt", and the
        // grid shows the order captured before the move.
        f.clickCell(0, PaListModel::col_artikel);

        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().contains("abgelehnt"),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), shown);
        QCOMPARE(w.status(), TStatus::none);

        // The window goes on working.
        f.dialogs.answers << Dialogs::Answer::Yes;
        // Ticking A off with a Yes answer still works afterwards, leaving B, C, D.
        w.selectRow(0);
        w.sgd_palistCellDblClick();
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"B", "C", "D"}));
    }

    // A move changes only the order: a quantity another program changed meanwhile (the
    // grid still shows the old one) moves along with its entry instead of coming back.
    void moveKeepsChangesMadeElsewhere_data() { addStoreRows(); }
    void moveKeepsChangesMadeElsewhere()
    {
        // Runs once for each row that addStoreRows adds, with env naming the store for that row.
        FETCH_STORE(env);
        FormFixture f(env, true);
        TForm1 &w = f.start();
        const QList<qlonglong> nrs = abcd(f);
        // nrs[2] is C. The grid is not reloaded here, so it still shows the old quantity 3.
        f->store.execSQL("update palist set menge = 7 where nr = ?", {nrs[2]});
        QCOMPARE(f.gridColumn(PaListModel::col_menge), QStringList({"2", "1", "3", "4"}));

        // Moving D (row 3) onto A (row 0) gives D, A, B, C. C must come out with 7, not with the 3
        // the grid held.
        f.clickCell(3, PaListModel::col_artikel);
        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        f.clickCell(0, PaListModel::col_artikel);

        const QString rewe = " from palist where markt = 'REWE' order by nr";
        QCOMPARE(f.column("select bezeichnung" + rewe), QStringList({"D", "A", "B", "C"}));
        QCOMPARE(f.column("select menge" + rewe), QStringList({"4", "2", "1", "7"}));
        // The grid, read again after the move, shows the 7 as well.
        QCOMPARE(f.gridColumn(PaListModel::col_menge), QStringList({"4", "2", "1", "7"}));
    }

    // Ticking off or deleting the entry under a pending move or edit ends that mode, so the
    // next click neither moves nor overwrites another entry.
    void pendingModeEndsWithItsEntry_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("deleting");
        // Four rows: move or edit, each followed by a tick-off or a delete.
        for (bool editing : {false, true}) {
            for (bool deleting : {false, true})
                QTest::addRow("%s, %s", editing ? "edit" : "move",
                              deleting ? "deleted" : "ticked off")
                    << editing << deleting;
        }
    }
    void pendingModeEndsWithItsEntry()
    {
        QFETCH(bool, editing);
        QFETCH(bool, deleting);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        abcd(f);
        if (editing) {
            // Edit: clicking B's quantity cell opens the panel, and 9 is typed but not committed.
            f.clickCell(1, PaListModel::col_menge);
            QCOMPARE(w.status(), TStatus::edit);
            w.ed_menge->setText("9");
        } else {
            // Move: B is picked and the move is armed.
            f.clickCell(1, PaListModel::col_artikel);
            QTest::mouseClick(w.btn_move, Qt::LeftButton);
            QCOMPARE(w.status(), TStatus::move);
        }
        // Yes answers the question that the tick-off or the delete asks.
        f.dialogs.answers << Dialogs::Answer::Yes;
        // B is row 1 in both branches; it is the entry that leaves.
        w.selectRow(1);
        if (deleting)
            w.action_Delete();
        else
            w.sgd_palistCellDblClick();
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "C", "D"}));
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());

        // What would have been the move's target or the edit's commit changes nothing.
        const QString before = palistDump(f->store);
        // A click on A would be the move's target, and OK would be the edit's commit. The dump
        // shows that neither one writes.
        f.clickCell(0, PaListModel::col_artikel);
        w.btn_eingabe_okClick();
        QCOMPARE(palistDump(f->store), before);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "C", "D"}));
    }

    void markModeTogglesInEveryMode_data()
    {
        QTest::addColumn<int>("mode");
        // Four status values, passed as int and cast back in the test.
        QTest::newRow("none") << int(TStatus::none);
        QTest::newRow("edit") << int(TStatus::edit);
        QTest::newRow("insert") << int(TStatus::insert);
        QTest::newRow("move") << int(TStatus::move);
    }
    void markModeTogglesInEveryMode()
    {
        QFETCH(int, mode);
        FormFixture f;
        TForm1 &w = f.start();
        const QList<qlonglong> nrs = abcd(f);
        w.selectRow(2);
        // The status is forced directly, without the clicks that would normally lead to it.
        w.setStatus(TStatus(mode));
        QTest::mouseClick(w.ckb_markmode, Qt::LeftButton);
        QVERIFY(w.markMode);
        const QString c = QString::number(nrs[2]);

        // In mark mode a click in either column toggles C's mark from 0 to 1 and back. The status
        // stays as it was forced.
        for (int column : {int(PaListModel::col_menge), int(PaListModel::col_artikel)}) {
            f.clickCell(2, column);
            // C starts unmarked, so the first click must read 1 in both the store and the grid.
            QCOMPARE(f.column("select urgent from palist where nr=" + c), QStringList {"1"});
            QCOMPARE(w.palist->cell(2, PaListModel::col_urgent), QStringLiteral("1"));
            f.clickCell(2, column);
            QCOMPARE(w.palist->cell(2, PaListModel::col_urgent), QStringLiteral("0"));
            QCOMPARE(w.status(), TStatus(mode));
        }
    }

    void clickFillsEntryPanel_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        // B's price 1,29 reaches the field as 1.29. A's grouped 1.234,50 reaches it as 1234.50,
        // with both decimals. C has no price, so the field stays empty.
        QTest::newRow("price 1,29") << 1 << int(PaListModel::Col_preis) << "1"
                                    << "1.29";
        QTest::newRow("price 1.234,50") << 0 << int(PaListModel::Col_preis) << "2"
                                        << "1234.50";
        QTest::newRow("quantity, no price") << 2 << int(PaListModel::col_menge) << "3"
                                            << "";
    }
    void clickFillsEntryPanel()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, menge);
        QFETCH(QString, preis);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        abcd(f);
        f.clickCell(row, column);
        QCOMPARE(w.status(), TStatus::edit);
        QVERIFY(w.pnl_eingabe->isVisible());
        // The info label gives way to the panel.
        QVERIFY(!w.lbl_info->isVisible());
        QCOMPARE(w.ed_menge->text(), menge);
        QCOMPARE(w.ed_preis->text(), preis);
        // The quantity text is not preselected when the panel opens.
        QVERIFY(!w.ed_menge->hasSelectedText());
        // Committing unchanged writes the price back as the number it was.
        const QString before = palistDump(f->store);
        w.btn_eingabe_okClick();
        QCOMPARE(palistDump(f->store), before);
    }

    void clickOnBlankRowDisablesRowButtons()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        // A market without entries still shows one empty row.
        QCOMPARE(w.palist->rowCount(), 1); // the one empty row
        // Clicking the empty row picks no entry: the status stays none and the row buttons are
        // disabled.
        f.clickCell(0, PaListModel::col_menge);
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.btn_move->isEnabled());
        QVERIFY(!w.btn_edit->isEnabled());
        QVERIFY(!w.btn_delete->isEnabled());
        QVERIFY(!w.pnl_eingabe->isVisible());
    }

    void doubleClickTicksOffAndRestore()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        const QList<qlonglong> nrs = abcd(f);
        const QString total = w.lbl_info->text();
        // 2 × 1.234,50 + 1 × 1,29 + 3 × 0 + 4 × 0,50 = 2.469,00 + 1,29 + 2,00 = 2.472,29.
        QCOMPARE(total, QStringLiteral("REWE  2.472,29 €"));

        // A No answer to the question leaves A in the list.
        f.dialogs.answers << Dialogs::Answer::No;
        w.selectRow(0);
        w.sgd_palistCellDblClick();
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C", "D"}));

        f.dialogs.answers << Dialogs::Answer::Yes;
        w.selectRow(0);
        w.sgd_palistCellDblClick();
        // Both double clicks asked "erledigt?". The second one ticked A off: A's isdone becomes 1
        // in the store and A leaves the grid.
        QCOMPARE(f.dialogs.questions, QStringList({"erledigt?", "erledigt?"}));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"B", "C", "D"}));
        QCOMPARE(f.column("select isdone from palist where nr=" + QString::number(nrs[0])),
                 QStringList {"1"});
        QCOMPARE(w.lbl_info->text(), total); // still counted

        // The restore button brings A back without asking, so the question count stays at 2.
        w.Rect_ListredoClick();
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C", "D"}));
        QCOMPARE(f.dialogs.questions.size(), 2);
    }

    void deleteAsksAndDeletesTheSelectedEntry()
    {
        FormFixture f;
        TForm1 &w = f.start();
        abcd(f);
        // Selects row 1, which is B.
        f.clickCell(1, PaListModel::col_artikel);
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(w.btn_delete, Qt::LeftButton);
        // The question names the entry before anything is deleted.
        QCOMPARE(f.dialogs.questions, QStringList {"B löschen?"});
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "C", "D"}));
        // Across all markets only B is gone; Z in the second market remains.
        QCOMPARE(f.column("select bezeichnung from palist order by nr"),
                 QStringList({"A", "C", "D", "Z"}));
    }
};

QTEST_MAIN(TestCellActions)
#include "tst_cellactions.moc"
