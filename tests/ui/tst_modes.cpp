// The modes of the main window and the tool-bar operations that start and end them.
#include "formfixture.h"
#include "glyphbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// Each test changes the mode through the tool bar or the form's handlers, then reads status(), the
// info caption and the set of enabled command buttons.
class TestModes : public QObject
{
    Q_OBJECT

    static QStringList enabledButtons(TForm1 &w)
    {
        // Collects the object names of the enabled command buttons in the order commandButtons()
        // returns them, so comparing with allNine depends on that order.
        QStringList out;
        for (GlyphButton *b : w.commandButtons()) {
            if (b->isEnabled())
                out << b->objectName();
        }
        return out;
    }
    static const QStringList &allNine()
    {
        // A function-local static: built once on the first call and returned by reference to every
        // test after it.
        static const QStringList names
            = {"btn_deleteListe",  "btn_move",        "btn_delete",          "btn_edit",
               "btn_neuerEintrag", "btn_entmakieren", "btn_preiseentfernen", "btn_dringendeSort",
               "btn_addPrice"};
        return names;
    }

private Q_SLOTS:
    void choosingAMarketEnablesTheToolBar()
    {
        FormFixture f;
        TForm1 &w = f.start();
        // Before any market is chosen, every command button is disabled.
        QCOMPARE(enabledButtons(w), QStringList());
        f.addMarkets({"REWE", "ALDI"});
        f.clickMarket("ALDI"); // empty list: one blank row, still all nine
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(w.lbl_info->text(), QString("ALDI"));
        QCOMPARE(enabledButtons(w), allNine());

        // A blank market name behaves as no market.
        w.selectedMarkt = "   ";
        // Setting selectedMarkt directly and re-running Setstatus(none) shows that a name of only
        // blanks counts as no market: the caption falls back to its default and every button is
        // disabled again.
        w.Setstatus(TStatus::none);
        QCOMPARE(w.lbl_info->text(), QString("Palunka"));
        QCOMPARE(enabledButtons(w), QStringList());
    }

    void editToggle()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch", 2, 1.29);
        f.clickMarket("REWE");
        w.selectRow(0);

        // Edit fills the input panel from the selected row: the name, quantity 2 and price 1.29 as
        // text.
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::edit);
        QVERIFY(w.pnl_eingabe->isVisible());
        QVERIFY(!w.lbl_info->isVisible());
        QCOMPARE(w.ed_artikel->text(), QString("Milch"));
        QCOMPARE(w.ed_menge->text(), QString("2"));
        QCOMPARE(w.ed_preis->text(), QString("1.29"));
        // The market info area grows to 95 pixels plus whatever rect_buttons is taller than 70; in
        // no mode it is 50 high again.
        QCOMPARE(w.rect_marktinfo->height(), 95 + (w.rect_buttons->height() - 70));
        // While editing, only move, delete and edit stay enabled.
        QCOMPARE(enabledButtons(w), QStringList({"btn_move", "btn_delete", "btn_edit"}));

        w.ed_artikel->setText("geändert");
        // A second press of edit leaves edit mode without writing the changed name: the store
        // still holds the old one.
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Milch"}));
        QCOMPARE(w.rect_marktinfo->height(), 50);
    }

    void editOnRowWithoutEntryFallsBack()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        // The empty market shows one blank row; selecting it and pressing edit falls back to no
        // mode and opens no panel.
        w.selectRow(0);
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        // On that blank row the row commands are disabled, while a new entry can still be made.
        QVERIFY(!w.btn_edit->isEnabled());
        QVERIFY(!w.btn_move->isEnabled());
        QVERIFY(!w.btn_delete->isEnabled());
        QVERIFY(w.btn_neuerEintrag->isEnabled());

        // Delete on a blank row asks nothing.
        QTest::mouseClick(w.btn_delete, Qt::LeftButton);
        QVERIFY(f.dialogs.questions.isEmpty());
    }

    void moveToggle()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "Brot");
        f.clickMarket("REWE");
        w.selectRow(1);
        // Row 1 is the second entry; move mode switches the button to image index 19 and the
        // caption to the move text, and ending it gives back index 13 and the market name.
        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::move);
        QCOMPARE(w.btn_move->imageIndex(), 19);
        QCOMPARE(w.lbl_info->text(), QString("verschieben"));
        QCOMPARE(enabledButtons(w), QStringList({"btn_move", "btn_delete", "btn_edit"}));

        QTest::mouseClick(w.btn_move, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(w.btn_move->imageIndex(), 13);
        QCOMPARE(w.lbl_info->text(), QString("REWE"));
        QCOMPARE(enabledButtons(w), allNine());
        // Focus is only checked when the window is active, since an inactive window holds no
        // keyboard focus.
        QVERIFY(w.sgd_palist->hasFocus() || !w.isActiveWindow());
        // Toggling the move off again leaves the order of the entries unchanged.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"Milch", "Brot"}));
    }

    void newEntryPanel()
    {
        // The second argument turns prices on, so the new-entry panel shows its price field.
        FormFixture f(std::nullopt, /*prices=*/true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        QTest::mouseClick(w.btn_neuerEintrag, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::insert);
        QCOMPARE(w.lbl_info->text(), QString("REWE Neuer Eintrag"));
        QVERIFY(w.pnl_eingabe->isVisible());
        // A new entry starts with quantity 1 and an empty name and price; the info area is 130
        // plus the excess of rect_buttons over 70.
        QCOMPARE(w.ed_menge->text(), QString("1"));
        QCOMPARE(w.ed_artikel->text(), QString());
        QCOMPARE(w.ed_preis->text(), QString());
        QCOMPARE(w.rect_marktinfo->height(), 130 + (w.rect_buttons->height() - 70));
        // No command button is enabled while a new entry is typed.
        QCOMPARE(enabledButtons(w), QStringList());
        // Edit and move do nothing while typing a new entry.
        w.editToggle();
        // Both toggles are called directly, as their buttons are disabled in this mode.
        w.moveToggle();
        QCOMPARE(w.status(), TStatus::insert);
    }

    void deleteAsksWithTheItemName()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "Brot");
        f.clickMarket("REWE");
        w.selectRow(1);
        // No is queued for the first delete and Yes for the second; both questions carry the
        // selected item's name.
        f.dialogs.answers << Dialogs::Answer::No << Dialogs::Answer::Yes;
        QTest::mouseClick(w.btn_delete, Qt::LeftButton);
        QCOMPARE(f.column("select bezeichnung from palist order by nr"),
                 QStringList({"Milch", "Brot"}));
        // The row is selected again before the second delete.
        w.selectRow(1);
        QTest::mouseClick(w.btn_delete, Qt::LeftButton);
        QCOMPARE(f.dialogs.questions, QStringList({"Brot löschen?", "Brot löschen?"}));
        QCOMPARE(f.column("select bezeichnung from palist order by nr"), QStringList({"Milch"}));
    }

    void markModeTogglesMarksInsteadOfActing()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch");
        f.clickMarket("REWE");
        // Checking the box sets markMode at once through its handler.
        w.ckb_markmode->setChecked(true);
        QVERIFY(w.markMode);
        w.selectRow(0);
        // In mark mode the edit button marks the selected row instead of opening the input panel,
        // though status() still reports edit.
        QTest::mouseClick(w.btn_edit, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::edit);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select urgent from palist"), QStringList({"1"}));
        w.ckb_markmode->setChecked(false);
        QVERIFY(!w.markMode);
    }
};

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
