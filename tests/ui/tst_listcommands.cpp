// Commands on a whole list: empty it, remove its prices, sort it, and the free price line.
#include "glyphbutton.h"
#include "roundrect.h"
#include "storecases.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// Each slot drives a list command through FormFixture; f.dialogs records the questions asked and
// answers them from the queued answers.
class TestListCommands : public QObject
{
    Q_OBJECT

    static QStringList prices(FormFixture &f, const QString &where)
    {
        // Returns the stored prices in nr order with two decimals, so 1234.5 becomes "1234.50".
        // where is pasted into the SQL as a clause, or "" for all rows.
        QStringList out;
        for (const QString &p : f.column("select preis from palist " + where + " order by nr"))
            out << QString::number(p.toDouble(), 'f', 2);
        return out;
    }

private Q_SLOTS:
    void emptyList_data()
    {
        QTest::addColumn<QString>("market"); // chosen by its button, or set as it stands
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("left");
        // Emptying REWE asks once and leaves only ALDI's Z; with an empty or blank market nothing
        // is asked and both rows stay.
        QTest::newRow("REWE") << "REWE" << QStringList {"REWE-Liste leeren?"} << QStringList {"Z"};
        QTest::newRow("no market") << "" << QStringList() << QStringList {"A", "Z"};
        QTest::newRow("blank market") << "  " << QStringList() << QStringList {"A", "Z"};
    }
    void emptyList()
    {
        QFETCH(QString, market);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, left);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "A");
        f.addEntry("ALDI", "Z");
        // Only "REWE" is chosen by its button; the other values are written straight into
        // selectedMarkt.
        if (market == "REWE")
            f.clickMarket("REWE");
        else
            w.selectedMarkt = market;
        // In the rows without a market this Yes is never used, since no question is expected.
        f.dialogs.answers << Dialogs::Answer::Yes;
        w.btn_deleteListeClick();
        QCOMPARE(f.dialogs.questions, questions);
        QCOMPARE(f.column("select bezeichnung from palist order by nr"), left);
        if (market == "REWE")
            QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {""});
    }

    void removePrices_data()
    {
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("REWE") << "REWE"
                              << "Preise für REWE entfernen ?"
                              << QStringList({"0.00", "0.00", "2.00"});
        // With no market the question still comes, with two spaces where the name would be, and no
        // price changes.
        QTest::newRow("no market")
            << ""
            << "Preise für  entfernen ?" << QStringList({"1234.50", "1.29", "2.00"});
    }
    void removePrices()
    {
        QFETCH(QString, market);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "A", 1, 1234.5);
        f.addEntry("REWE", "B", 1, 1.29);
        f.addEntry("ALDI", "Z", 1, 2);
        if (!market.isEmpty())
            f.clickMarket(market);
        f.dialogs.answers << Dialogs::Answer::Yes;
        // Without a market the click does nothing, so the handler is also called directly to reach
        // the question.
        QTest::mouseClick(w.btn_preiseentfernen, Qt::LeftButton);
        if (market.isEmpty()) // the button is off without a market
            w.btn_preiseentfernenClick();
        QCOMPARE(f.dialogs.questions, QStringList {question});
        // REWE's two prices become 0 while ALDI's 2.00 is kept.
        QCOMPARE(prices(f, ""), left);
        if (!market.isEmpty()) {
            // Zero prices show as empty cells, and the caption total falls to 0,00 €.
            QCOMPARE(f.gridColumn(PaListModel::Col_preis), QStringList({"", ""}));
            QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  0,00 €"));
        }
    }

    void sort_data()
    {
        QTest::addColumn<bool>("markedFirst");
        QTest::newRow("alphabetical") << false;
        QTest::newRow("marked first") << true;
    }
    void sort()
    {
        QFETCH(bool, markedFirst);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        // addEntry takes market, name, quantity, price, urgent, ticked off. Kaffee is in ALDI and
        // must stay out of the REWE sort.
        f.addEntry("ALDI", "Kaffee", 1, 0, 1);
        f.addEntry("REWE", "Zucker", 2, 1234.5);
        f.addEntry("REWE", "Milch", 1, 0, 1);
        f.addEntry("REWE", "Brot", 3, 1.29, 0, 1); // ticked off
        f.addEntry("REWE", "Apfel aus 'Tirol'", 1, 0.99, 1);
        f.addEntry("REWE", "Eier", 6, 0);
        f.clickMarket("REWE");

        f.dialogs.answers << Dialogs::Answer::Yes;
        // The two paths ask different questions: dringendeSort directly, or the button for the
        // alphabetical sort.
        if (markedFirst)
            w.dringendeSort();
        else
            QTest::mouseClick(w.btn_dringendeSort, Qt::LeftButton);
        QCOMPARE(f.dialogs.questions,
                 QStringList {markedFirst ? "Dringende sortieren?" : "alphabetisch sortieren?"});
        QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));

        // Marked first puts the two urgent entries (Apfel, Milch) ahead, each group alphabetical.
        // The name with single quotes must pass the sort without an error.
        const QStringList names = markedFirst
            ? QStringList {"Apfel aus 'Tirol'", "Milch", "Brot", "Eier", "Zucker"}
            : QStringList {"Apfel aus 'Tirol'", "Brot", "Eier", "Milch", "Zucker"};
        // The ticked-off Brot is shown again.
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), names);
        // The stored nr order must match the grid, so the sort is written back and not only shown.
        QCOMPARE(f.column("select bezeichnung from palist where markt='REWE' order by nr"), names);
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(w.selectedRow(), 0);
    }

    // Sorting an empty list raises no error and keeps the single padded row selected.
    void sortEmptyList()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        f.dialogs.answers << Dialogs::Answer::Yes;
        w.btn_dringendeSortClick();
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList {""});
        QCOMPARE(w.selectedRow(), 0);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void sortFailureShowsTheListAsItWas()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "C");
        f.addEntry("REWE", "A");
        f.addEntry("REWE", "B", 1, 0, 0, 1);
        // The store rejects inserting B, so the sort fails part-way. It must report one error
        // containing "abgelehnt" and show the grid as captured before.
        rejectOn(f->store, "palist", "insert", "NEW.bezeichnung = 'B'");
        f.clickMarket("REWE");
        const QStringList shown = f.gridColumn(PaListModel::col_artikel);

        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(w.btn_dringendeSort, Qt::LeftButton);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().contains("abgelehnt"),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), shown);
        QCOMPARE(w.status(), TStatus::none);
    }

    void noAnswerResetsTheView()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "A", 1, 2);
        f.clickMarket("REWE");
        const QString before = palistDump(f->store);
        // Pointers to member functions, so each of the four commands meets the same No answer and
        // the same checks.
        for (auto command : {&TForm1::btn_deleteListeClick, &TForm1::btn_preiseentfernenClick,
                             &TForm1::btn_dringendeSortClick, &TForm1::dringendeSort}) {
            // The menu is shown and the status set to edit before each command, so the reset can
            // be seen every time.
            w.Rect_menu->show();
            w.setStatus(TStatus::edit);
            f.dialogs.answers << Dialogs::Answer::No;
            (w.*command)();
            QVERIFY(!w.Rect_menu->isVisible());
            QCOMPARE(w.status(), TStatus::none);
        }
        // Each command asks exactly one question, and no answer of No changes the stored list.
        QCOMPARE(f.dialogs.questions.size(), 4);
        QCOMPARE(palistDump(f->store), before);
    }

    // The next free price line takes the count of shown lines named "# plus Preis" plus a digit as
    // its suffix. Here Preis0 and Preis1 count, giving "# plus Preis2".
    void freePriceLine()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "# plus Preis0", 1, 3);
        f.addEntry("REWE", "# plus Preis1", 1, 4);
        f.addEntry("REWE", "# plus preis7"); // other case: not counted
        f.addEntry("REWE", "# plus Preis9", 1, 5, 0, 1); // ticked off: not shown, not counted
        f.clickMarket("REWE");

        QTest::mouseClick(w.btn_addPrice, Qt::LeftButton);
        QCOMPARE(w.status(), TStatus::insert);
        QVERIFY(w.pnl_eingabe->isVisible());
        // While the entry panel is open, rect_marktinfo is 130 high.
        QCOMPARE(w.rect_marktinfo->height(), 130);
        QCOMPARE(w.ed_menge->text(), QStringLiteral("1"));
        QCOMPARE(w.ed_artikel->text(), QStringLiteral("# plus Preis2"));
        QCOMPARE(w.ed_preis->text(), QString());
        w.ed_preis->setText("2,50");
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select preis from palist where bezeichnung='# plus Preis2'"),
                 QStringList {"2.5"});
        // The total is quantity times price over the list, with the ticked-off Preis9 included: 3
        // + 4 + 5 + 2,50 = 14,50.
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE  14,50 €"));

        // The suffix counts the lines shown: after deleting suffix 0 it is 2 again, a
        // name that is still there, so the entry panel refuses it.
        f.form().store.execSQL("delete from palist where bezeichnung='# plus Preis0'");
        w.ShowDatas();
        w.addPrice();
        QCOMPARE(w.ed_artikel->text(), QStringLiteral("# plus Preis2"));
        w.ed_preis->setText("1");
        w.btn_eingabe_okClick();
        // The duplicate is refused with a message in lbl_info. The count of 4 equals the matching
        // rows left after the delete, so no row was added.
        QCOMPARE(w.lbl_info->text(), QStringLiteral("bereits vorhanden"));
        QCOMPARE(f.column("select count(*) from palist where bezeichnung like '# plus Preis%'"),
                 QStringList {"4"});
    }
};

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"
