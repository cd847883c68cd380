// The bar of market buttons: building, choosing, and moving an entry to another market.
#include "elidinglabel.h"
#include "formfixture.h"
#include "roundrect.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A turn of the ordinary (vertical) mouse wheel over widget: down when notches < 0.
void turnWheel(QWidget *widget, int notches)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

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

    // Nine markets do not fit: the wheel and a drag scroll the bar, an arrow shows at each cut
    // edge, and a drag that scrolls chooses no market.
    void barScrollsWhenTheButtonsDoNotFit()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"});
        f.settle();
        QScrollBar *bar = w.H_ScrollBox->horizontalScrollBar();
        auto *left = w.H_ScrollBox->findChild<QWidget *>(QStringLiteral("arrow_left"));
        auto *right = w.H_ScrollBox->findChild<QWidget *>(QStringLiteral("arrow_right"));
        QVERIFY(left && right);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QVERIFY(left->isHidden());
        QVERIFY(right->isVisible());

        turnWheel(w.H_ScrollBox->viewport(), -1);
        QVERIFY(bar->value() > 0);
        QVERIFY(left->isVisible());
        turnWheel(w.H_ScrollBox->viewport(), -30);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(left->isVisible());
        QVERIFY(right->isHidden());
        QVERIFY(w.marktButtons[8]->visibleRegion().boundingRect().width() == 110);

        // Pulled back to the right by 200 pixels, starting on a button.
        RoundRect *button = w.marktButtons[7];
        const int before = bar->value();
        // The pointer stays on the button pressed, which moves along with the bar.
        const QPoint start = button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2));
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->mapFromGlobal(start));
        for (int dx = 20; dx <= 200; dx += 20)
            QTest::mouseMove(button, button->mapFromGlobal(start + QPoint(dx, 0)));
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier,
                            button->mapFromGlobal(start + QPoint(200, 0)));
        f.settle();
        QCOMPARE(bar->value(), before - 200);
        QVERIFY(right->isVisible());
        QCOMPARE(w.selectedMarkt, QString());

        // A plain click still chooses.
        QTest::mouseClick(w.marktButtons[0], Qt::LeftButton);
        f.settle();
        QCOMPARE(w.selectedMarkt, QStringLiteral("M1"));

        // A button reached with Tab comes into view.
        w.marktButtons[8]->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.marktButtons[8]->visibleRegion().boundingRect().width(), 110);
    }

    // A name too long for its button ends in "…" after the last whole word or letter that
    // fits, on no more lines than the button holds; no line is cut mid-letter.
    void longNamesEndInAnEllipsis_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("fits") << "REWE" << true;
        QTest::newRow("two words, two lines") << "Netto Süd" << true;
        QTest::newRow("long second word") << "Kaufland Hauptbahnhof" << false;
        QTest::newRow("one long word") << "Donaudampfschifffahrt" << false;
        QTest::newRow("many words") << "Edeka Markt am alten Rathausplatz" << false;
    }
    void longNamesEndInAnEllipsis()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({name});
        f.settle();
        auto *label = qobject_cast<ElidingLabel *>(w.marktLabels[0]);
        QVERIFY(label);
        QCOMPARE(label->text(), name);
        const QStringList lines = label->shownLines();
        const QFontMetrics metrics(label->font());
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.size() * metrics.lineSpacing() <= label->contentsRect().height());
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(),
                     qPrintable(line));
        QString shown = lines.join(u' ');
        QCOMPARE(shown.endsWith(QChar(0x2026)), !whole);
        if (whole) {
            QCOMPARE(shown, name);
        } else {
            shown.chop(1);
            QVERIFY2(name.startsWith(shown), qPrintable(shown));
            QVERIFY2(!shown.isEmpty(), qPrintable(lines.join(u'|')));
        }
    }
};

QTEST_MAIN(TestMarketBar)
#include "tst_marketbar.moc"
