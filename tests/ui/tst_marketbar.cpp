// The bar of market buttons: building, choosing, and moving an entry to another market.
#include "formfixture.h"
#include "roundrect.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestMarketBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsFollowTheMarketsTable()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI", "REWE"});
        QCOMPARE(w.marktButtons.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.marktButtons[i]->objectName(), QString("btn_markt%1").arg(i));
            QCOMPARE(w.marktButtons[i]->geometry().left(), 5 + 110 * i);
            QCOMPARE(w.marktButtons[i]->width(), 110);
        }
        QCOMPARE(w.marktLabels[1]->text(), QString("ALDI"));
        // Right after a rebuild: the first button light grey, nothing highlighted.
        QCOMPARE(w.marktButtons[0]->fill(), QColor::fromRgba(0xFFD3D3D3));
        QCOMPARE(w.marktButtons[2]->fill(), QColor::fromRgba(0xFFA0C2C9));
        QVERIFY(w.marktButtons[0]->radialGradient());

        // Two markets of one name are both highlighted when it is chosen.
        f.clickMarket("ALDI");
        f.clickMarket("REWE");
        QCOMPARE(w.marktButtons[0]->fill(), QColor::fromRgba(0xFF00FF00));
        QCOMPARE(w.marktButtons[1]->fill(), QColor::fromRgba(0xFFA0C2C9));
        QCOMPARE(w.marktButtons[2]->fill(), QColor::fromRgba(0xFF00FF00));
        QCOMPARE(w.selectedMarkt, QString("REWE"));
    }

    void clickWhileTypingDropsThePanel_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("insert") << false;
        QTest::newRow("edit") << true;
    }
    void clickWhileTypingDropsThePanel()
    {
        QFETCH(bool, editing);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Milch");
        f.clickMarket("REWE");
        if (editing) {
            w.selectRow(0);
            w.editToggle();
        } else {
            w.neuerEintrag();
        }
        w.ed_artikel->setText("ungespeichert");
        f.clickMarket("ALDI");
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(w.selectedMarkt, QString("ALDI"));
        QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Milch"}));
    }

    void moveToAnotherMarket()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "Brot");
        f.clickMarket("REWE");
        w.selectRow(0);
        w.moveToggle();

        // No: nothing moves and the move ends.
        f.dialogs.answers << Dialogs::Answer::No;
        f.clickMarket("ALDI");
        QCOMPARE(f.dialogs.questions, QStringList({"Milch nach ALDI verschieben?"}));
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(f.column("select markt from palist order by nr"), QStringList({"REWE", "REWE"}));

        // Yes: the entry goes to the other market's list.
        w.selectRow(0);
        w.moveToggle();
        f.dialogs.answers << Dialogs::Answer::Yes;
        f.clickMarket("ALDI");
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(f.column("select markt from palist order by nr"), QStringList({"ALDI", "REWE"}));
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"Brot"}));
    }

    void questionComesAfterTheClick()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Milch");
        f.clickMarket("REWE");
        w.selectRow(0);
        w.moveToggle();
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(f.marketButton("REWE"), Qt::LeftButton);
        QVERIFY(f.dialogs.questions.isEmpty()); // not yet: the click is still being handled
        f.settle();
        // The market it is already in: asked too, yes writes the same market again.
        QCOMPARE(f.dialogs.questions, QStringList({"Milch nach REWE verschieben?"}));
        QCOMPARE(f.column("select markt from palist"), QStringList({"REWE"}));
        QCOMPARE(w.status(), TStatus::none);
    }
};

QTEST_MAIN(TestMarketBar)
#include "tst_marketbar.moc"
