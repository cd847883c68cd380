// Taking back and redoing commands from the windows: the keys of the main window and of
// the markets screen, the undo bar under the list, what the windows show afterwards, and
// the cases in which undo must not act. What undo writes to the store in detail is checked
// on the data layer.
#include "Tfrm_maerkte.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "storecases.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// REWE: A 1 × 1,50 (marked), B 2 × 2,00, C 1 × 0,99 (marked); ALDI empty. REWE chosen.
void reweList(FormFixture &f)
{
    f.addMarkets({"REWE", "ALDI"});
    f.addEntry("REWE", "A", 1, 1.5, 1);
    f.addEntry("REWE", "B", 2, 2.0);
    f.addEntry("REWE", "C", 1, 0.99, 1);
    f.clickMarket("REWE");
}

// Clicks an entry of the marked-items menu, opening the menu first.
void markwork(FormFixture &f, const char *entryName)
{
    TForm1 &w = f.form();
    if (!w.Rect_markwork->isVisible())
        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
    auto *entry = w.Rect_markwork->findChild<RoundRect *>(QString::fromUtf8(entryName));
    QVERIFY2(entry, entryName);
    w.ScrollBox2->ensureWidgetVisible(entry);
    QTest::mouseClick(entry, Qt::LeftButton);
    f.settle();
}

// "Markierte löschen", answered Yes.
void deleteMarked(FormFixture &f)
{
    f.dialogs.answers << Dialogs::Answer::Yes;
    markwork(f, "Rec_markiertelöschen");
}

void undoKey(QWidget *window)
{
    pressKey(window, Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoBringsBackDeletedEntries_data()
    {
        addStoreColumn();
        QTest::addColumn<bool>("byButton");
        QTest::newRow("local: Strg+Z") << false << false;
        QTest::newRow("local: Rückgängig in the bar") << false << true;
        QTest::newRow("server: Strg+Z") << true << false;
        QTest::newRow("server: Rückgängig in the bar") << true << true;
    }
    void undoBringsBackDeletedEntries()
    {
        QFETCH(bool, byButton);
        STORE_FIXTURE(f, true);
        TForm1 &w = f.form();
        reweList(f);
        QVERIFY(activateWindow(&w));
        const QString before = palistDump(w.store);
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  6,49 €"));

        // Nothing to take back yet: nothing happens, and nothing is said.
        undoKey(&w);
        pressKey(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(palistDump(w.store), before);
        QVERIFY(w.rect_undo->isHidden());

        deleteMarked(f);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"B"});
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  4,00 €"));
        QVERIFY(w.rect_undo->isVisible());
        QCOMPARE(w.lbl_undo->text(), QStringLiteral("2 Einträge gelöscht"));

        if (byButton)
            QTest::mouseClick(w.btn_rueckgaengig, Qt::LeftButton);
        else
            undoKey(&w);
        f.settle();
        QCOMPARE(palistDump(w.store), before); // same numbers, marks and prices
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C"}));
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList({"1", "0", "1"}));
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  6,49 €"));
        QVERIFY(w.rect_undo->isHidden());
        QCOMPARE(f.dialogs.questions, QStringList {"Alle Markierten löschen?"});
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void redoKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Strg+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("Strg+Umschalt+Z")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void redoKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        reweList(f);
        QVERIFY(activateWindow(&w));
        deleteMarked(f);
        const QString afterDelete = palistDump(w.store);
        undoKey(&w);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C"}));

        pressKey(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(palistDump(w.store), afterDelete);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"B"});
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  4,00 €"));
        // A redo is no new command: the bar does not come back.
        QVERIFY(w.rect_undo->isHidden());

        // Nothing left to redo.
        pressKey(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(palistDump(w.store), afterDelete);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void barLooksAndSits()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        reweList(f);
        deleteMarked(f);
        QVERIFY(w.rect_undo->isVisible());
        QCOMPARE(w.btn_rueckgaengig->text(), QStringLiteral("Rückgängig"));
        QCOMPARE(w.btn_rueckgaengig->toolTip(), QStringLiteral("Rückgängig (Strg+Z)"));
        QCOMPARE(w.btn_rueckgaengig->accessibleName(), QStringLiteral("Rückgängig"));
        QVERIFY(w.btn_rueckgaengig->focusPolicy() & Qt::TabFocus);
        QCOMPARE(w.btn_rueckgaengig->objectName(), QStringLiteral("btn_rückgängig"));

        // At the bottom of the list, within it, and clear of the caption with its entry panel.
        const QRect bar = w.rect_undo->geometry();
        QCOMPARE(w.rect_undo->parentWidget(), w.rect_sgd_palist);
        QCOMPARE(w.rect_sgd_palist->height() - 1 - bar.bottom(), 8);
        QVERIFY(bar.left() >= 0 && bar.right() < w.rect_sgd_palist->width());
        QVERIFY(bar.top() > w.rect_sgd_palist->height() / 2);
        const QRect inWindow(w.rect_undo->mapTo(&w, QPoint(0, 0)), bar.size());
        const QRect caption(w.rect_marktinfo->mapTo(&w, QPoint(0, 0)), w.rect_marktinfo->size());
        QVERIFY(!inWindow.intersects(caption));
        QVERIFY(w.lbl_undo->geometry().right() < w.btn_rueckgaengig->geometry().left());

        // It follows the list when the window changes size; in a narrow list the text gives
        // way, never the button.
        w.resize(320, w.height() - 100);
        f.settle();
        QCOMPARE(w.rect_sgd_palist->height() - 1 - w.rect_undo->geometry().bottom(), 8);
        QCOMPARE(w.rect_undo->width(), w.rect_sgd_palist->width() - 16);
        const QRect button = w.btn_rueckgaengig->geometry();
        QVERIFY(button.right() < w.rect_undo->width());
        QVERIFY(button.width() >= w.btn_rueckgaengig->sizeHint().width());
        QCOMPARE(w.lbl_undo->text(), QStringLiteral("2 Einträge gelöscht"));
    }

    // What ends the bar and what does not.
    void barGoes_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        QTest::newRow("after 6 s") << "time" << false;
        QTest::newRow("next command") << "command" << false;
        QTest::newRow("Strg+Z") << "undo" << false;
        QTest::newRow("entry panel opened") << "new entry" << false;
        QTest::newRow("market clicked, nothing changed") << "market" << true;
        QTest::newRow("menu opened, nothing changed") << "menu" << true;
    }
    void barGoes()
    {
        QFETCH(QString, then);
        QFETCH(bool, stays);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        reweList(f);
        QVERIFY(activateWindow(&w));
        deleteMarked(f);
        QVERIFY(w.rect_undo->isVisible());
        QVERIFY(w.undoBarTimer->isActive());
        QVERIFY(w.undoBarTimer->isSingleShot());
        QCOMPARE(w.undoBarTimer->interval(), 6000);
        w.Rect_markwork->hide();

        if (then == "time") {
            QVERIFY(QMetaObject::invokeMethod(w.undoBarTimer, "timeout"));
        } else if (then == "command") {
            f.dialogs.answers << Dialogs::Answer::Yes;
            markwork(f, "Rect_allemarkieren");
            QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList {"1"});
        } else if (then == "undo") {
            undoKey(&w);
        } else if (then == "new entry") {
            QTest::mouseClick(w.btn_neuerEintrag, Qt::LeftButton);
            QVERIFY(w.pnl_eingabe->isVisible());
        } else if (then == "market") {
            f.clickMarket("ALDI");
        } else {
            QTest::mouseClick(w.btn_menu, Qt::LeftButton);
            QVERIFY(w.Rect_menu->isVisible());
        }
        f.settle();
        QCOMPARE(w.rect_undo->isVisible(), stays);
        QCOMPARE(w.undoBarTimer->isActive(), stays);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // While an entry is typed, edited or moved, Ctrl+Z keeps its meaning in the text field
    // and no data changes under the open panel or the pending move; afterwards undo works.
    void undoWaitsWhileAnEntryIsOpen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("new entry") << "insert";
        QTest::newRow("editing") << "edit";
        QTest::newRow("moving") << "move";
    }
    void undoWaitsWhileAnEntryIsOpen()
    {
        QFETCH(QString, mode);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        reweList(f);
        QVERIFY(activateWindow(&w));
        const QString before = palistDump(w.store);
        deleteMarked(f);
        w.Rect_markwork->hide();
        const QString afterDelete = palistDump(w.store);

        QLineEdit *field = nullptr;
        if (mode == "insert") {
            QTest::mouseClick(w.btn_neuerEintrag, Qt::LeftButton);
            field = w.ed_artikel;
            QTest::keyClicks(field, QStringLiteral("Brot"));
        } else if (mode == "edit") {
            f.clickCell(0, PaListModel::col_menge);
            field = w.ed_menge;
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("5"));
        } else {
            f.clickCell(0, PaListModel::col_artikel);
            QTest::mouseClick(w.btn_move, Qt::LeftButton);
        }
        f.settle();
        const TStatus status = w.status();
        QVERIFY(status != TStatus::none);
        QVERIFY(w.rect_undo->isHidden()); // its button would do nothing now
        if (field)
            QCOMPARE(QApplication::focusWidget(), field);

        undoKey(&w);
        if (mode == "insert")
            QCOMPARE(w.ed_artikel->text(), QString()); // the field's own undo
        else if (mode == "edit")
            QCOMPARE(w.ed_menge->text(), QStringLiteral("2"));
        // The redo keys too: the field redoes its typing.
        pressKey(&w, Qt::Key_Y, Qt::ControlModifier);
        pressKey(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        if (field)
            QCOMPARE(field->text(),
                     mode == "insert" ? QStringLiteral("Brot") : QStringLiteral("5"));
        w.undoLast(); // however it is asked for
        QCOMPARE(palistDump(w.store), afterDelete);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.pnl_eingabe->isVisible(), field != nullptr);
        QVERIFY(f.dialogs.errors.isEmpty());

        // Once the entry is closed without a change, Ctrl+Z takes back the deletion.
        if (mode == "insert") {
            w.ed_artikel->clear();
            QTest::mouseClick(w.btn_eingabe_cancel, Qt::LeftButton);
        } else if (mode == "edit") {
            w.ed_menge->setText(QStringLiteral("2"));
            QTest::mouseClick(w.btn_eingabe_ok, Qt::LeftButton);
        } else {
            QTest::mouseClick(w.btn_move, Qt::LeftButton);
        }
        f.settle();
        QCOMPARE(w.status(), TStatus::none);
        // The suggestions shown for "B" took the activation along (no window manager here).
        QVERIFY(activateWindow(&w));
        undoKey(&w);
        QCOMPARE(palistDump(w.store), before);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C"}));
    }

    // Another program changed the rows since: undo refuses, says why, and changes nothing.
    void refusedUndoLeavesTheData()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        reweList(f);
        QVERIFY(activateWindow(&w));
        f.dialogs.answers << Dialogs::Answer::Yes;
        markwork(f, "Rect_allemarkieren");
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList(3, "1"));
        w.store.execSQL("update palist set menge = 7 where bezeichnung = 'B'");
        const QString changed = palistDump(w.store);

        undoKey(&w);
        QCOMPARE(f.dialogs.errors,
                 QStringList {QStringLiteral("Rückgängig ist nicht möglich: Die Daten von „Alle "
                                             "markiert“ wurden inzwischen anderswo geändert. Es "
                                             "wurde nichts verändert.")});
        QCOMPARE(palistDump(w.store), changed);
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList(3, "1"));
        QVERIFY(w.store.history.canUndo()); // the step stays where it was
        QVERIFY(w.rect_undo->isHidden());
    }

    // Ctrl+Z on the markets screen takes back a market's deletion with its entries; the
    // screen, the market bar and the list show it, and a pending move on the screen ends.
    void undoOnMarketsScreen()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "Netto", "ALDI"});
        f.addEntry("Netto", "Milch");
        f.addEntry("REWE", "Käse");
        f.addEntry("Netto", "Brot");
        f.clickMarket("REWE");
        QPointer<Tfrm_maerkte> m = new Tfrm_maerkte(&w);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.data()));
        f.settle();
        const QString before = palistDump(w.store);
        const auto screenNames = [&] {
            QStringList out;
            for (int r = 0; r < m->sgd_markt->rowCount(); ++r)
                out << m->nameCell(r);
            return out;
        };
        const auto barNames = [&] {
            QStringList out;
            for (QLabel *label : std::as_const(w.marktLabels))
                out << label->text();
            return out;
        };

        m->sgd_markt->setCurrentCell(1, 0);
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(m->btn_delete, Qt::LeftButton);
        f.settle();
        QCOMPARE(screenNames(), QStringList({"REWE", "ALDI"}));
        QCOMPARE(f.column("select markt from palist order by nr"), QStringList {"REWE"});
        QTest::mouseClick(m->btn_move, Qt::LeftButton);
        QVERIFY(m->zeile_verschieben);

        QVERIFY(activateWindow(m));
        undoKey(m);
        QCOMPARE(f.column("select name from markt order by nr"),
                 QStringList({"REWE", "Netto", "ALDI"}));
        QCOMPARE(palistDump(w.store), before);
        QCOMPARE(screenNames(), QStringList({"REWE", "Netto", "ALDI"}));
        QVERIFY(!m->zeile_verschieben);
        QCOMPARE(m->gly_move->imageIndex(), 13);
        QCOMPARE(barNames(), QStringList({"REWE", "Netto", "ALDI"}));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"Käse"});

        pressKey(m, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(screenNames(), QStringList({"REWE", "ALDI"}));
        QCOMPARE(barNames(), QStringList({"REWE", "ALDI"}));
        QCOMPARE(f.column("select markt from palist order by nr"), QStringList {"REWE"});
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // The chosen market follows its name back and forth; once it is gone, no market is
    // chosen and the window shows no list, so nothing goes to a market that does not exist.
    void chosenMarketFollowsUndoAndRedo()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Käse");
        f.clickMarket("REWE");
        QPointer<Tfrm_maerkte> m = new Tfrm_maerkte(&w);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.data()));
        f.settle();
        m->sgd_markt->setCurrentCell(0, 0);
        f.dialogs.inputs << QStringLiteral("Real");
        QTest::mouseClick(m->btn_bearbeiten, Qt::LeftButton);
        f.settle();
        QCOMPARE(w.selectedMarkt, QStringLiteral("Real"));

        QVERIFY(activateWindow(&w));
        undoKey(&w);
        QCOMPARE(w.selectedMarkt, QStringLiteral("REWE"));
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE"));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"Käse"});
        QCOMPARE(f.marketButton("REWE")->fill(), QColor::fromRgba(0xFF00FF00));
        pressKey(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.selectedMarkt, QStringLiteral("Real"));
        QCOMPARE(w.lbl_info->text(), QStringLiteral("Real"));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"Käse"});

        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(m->btn_delete, Qt::LeftButton);
        f.settle();
        undoKey(&w);
        QCOMPARE(w.selectedMarkt, QStringLiteral("Real"));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {"Käse"});
        pressKey(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.selectedMarkt, QString());
        QCOMPARE(w.lbl_info->text(), QStringLiteral("Palunka"));
        QCOMPARE(w.palist->rowCount(), 0);
        QVERIFY(!w.btn_neuerEintrag->isEnabled());
        QVERIFY(f.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
