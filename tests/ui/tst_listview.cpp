// The list of the chosen market: hidden done entries, the total, price cells, padding,
// the caption, and the colours it is drawn with.
#include "colors.h"
#include "formfixture.h"
#include "globals.h"
#include "inifile.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

// Each slot fills the REWE list through FormFixture and checks the grid cells, the caption, the
// formatted prices, or pixels grabbed from the drawn widgets.
class TestListView : public QObject
{
    Q_OBJECT

    static QColor pixelAt(QWidget *w, QPoint p) { return w->grab().toImage().pixelColor(p); }

private Q_SLOTS:
    void shownEntriesAndTotal()
    {
        FormFixture f(std::nullopt, /*prices=*/true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch", 2, 1.5);
        f.addEntry("REWE", "Brot", 1, 3.0);
        f.addEntry("REWE", "Salz", 1, 0);
        f.addEntry("REWE", "Wein", 1, 1234.5, /*urgent=*/1);
        f.clickMarket("REWE");

        QCOMPARE(f.gridColumn(PaListModel::col_artikel),
                 QStringList({"Milch", "Brot", "Salz", "Wein"}));
        QCOMPARE(f.gridColumn(PaListModel::col_menge), QStringList({"2", "1", "1", "1"}));
        // Prices use German grouping and decimal comma, and a zero price is an empty cell.
        QCOMPARE(f.gridColumn(PaListModel::Col_preis),
                 QStringList({"1,50", "3,00", "", "1.234,50"}));
        QCOMPARE(f.gridColumn(PaListModel::col_urgent), QStringList({"0", "0", "0", "1"}));
        QCOMPARE(w.palist->price(3), 1234.5);
        // The caption is the market, two spaces and the total of quantity times price: 2 × 1,50 +
        // 3,00 + 0 + 1.234,50 = 1.240,50.
        QCOMPARE(w.lbl_info->text(), QString("REWE  1.240,50 €"));
    }

    void priceText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("zero is empty") << de << 0.0 << "";
        // 0.004 rounds to 0,00, which is shown empty like an exact zero.
        QTest::newRow("rounds to zero") << de << 0.004 << "";
        QTest::newRow("cents") << de << 0.5 << "0,50";
        QTest::newRow("rounded") << de << 1.006 << "1,01";
        QTest::newRow("grouping") << de << 1234.5 << "1.234,50";
        QTest::newRow("millions") << de << 1234567.891 << "1.234.567,89";
        QTest::newRow("negative") << de << -1.5 << "-1,50";
        QTest::newRow("english grouping") << en << 1234.5 << "1,234.50";
    }
    void priceText()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(formatPrice(price, locale), text);
    }

    void captionFormsAndPadding()
    {
        FormFixture f(std::nullopt, /*prices=*/true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch", 2, 1.5);
        f.addEntry("REWE", "Brot", 1, 3.0);
        f.clickMarket("REWE");
        // 2 × 1,50 + 1 × 3,00 = 6,00.
        QCOMPARE(w.lbl_info->text(), QString("REWE  6,00 €"));

        // No market chosen: empty grid (padded to one row) and the zero total.
        w.selectedMarkt.clear();
        w.ShowDatas();
        // With the market cleared the caption keeps its two spaces ahead of the zero total.
        QCOMPARE(w.lbl_info->text(), QString("  0,00 €"));
        QCOMPARE(w.palist->rowCount(), 1);
        QCOMPARE(w.gridCell(0, PaListModel::col_artikel), QString());
    }

    // Without prices the caption is only the market name, and ShowDatas leaves a message already
    // in lbl_info untouched.
    void captionUntouchedWithoutPrices()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch", 2, 1.5);
        f.clickMarket("REWE");
        QCOMPARE(w.lbl_info->text(), QString("REWE"));
        w.lbl_info->setText("bereits vorhanden");
        w.ShowDatas();
        QCOMPARE(w.lbl_info->text(), QString("bereits vorhanden"));
        QVERIFY(w.sgd_palist->isColumnHidden(PaListModel::Col_preis));
    }

    void colourSchemeFromSettings()
    {
        FormFixture f;
        // Colours are stored as decimal numbers. "kein Wert" is not a number and still ends as
        // opaque black, and the keys not set keep the values checked below.
        f.setSetting("focusbar", "4284782061");
        f.setSetting("colorheader", "kein Wert");
        f.setSetting("cellbackground", "4278255360"); // opaque green
        f.start();
        QCOMPARE(clrFocusBar, 0xFF6495EDu);
        QCOMPARE(clrHeader, 0xFF000000u);
        QCOMPARE(clrCellBackground, 0xFF00FF00u);
        QCOMPARE(clrFocusLetter, 0xFFFFD700u);
        QCOMPARE(clrLetter, 0xFFFFFFFFu);
        QCOMPARE(clrButton, 0xFF4682B4u);
        QCOMPARE(clrTopRect, 0xFFADD8E6u);
        QCOMPARE(clrBackground, 0xFFF0FFF0u);
        QCOMPARE(clrUrgentBox, 0xFF8B0000u);
        QCOMPARE(clrUrgentLetter, 0xFFFFFFFFu);
    }

    void cellsAndHeaderDrawnInTheSchemeColours()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch");
        f.addEntry("REWE", "Brot", 1, 0, /*urgent=*/1);
        f.addEntry("REWE", "Salz");
        f.clickMarket("REWE");
        QTableView *grid = w.sgd_palist;
        // The point is 3 pixels inside the top-right corner of the item cell, mapped from viewport
        // to grid coordinates because the grid widget itself is grabbed.
        const auto cellPoint = [&](int row) {
            const QRect r = grid->visualRect(w.palist->index(row, PaListModel::col_artikel));
            return grid->viewport()->mapTo(grid, QPoint(r.right() - 3, r.top() + 3));
        };
        w.selectRow(0);
        // Row 0 is selected, row 1 is urgent, and row 2 is plain.
        QCOMPARE(pixelAt(grid, cellPoint(0)), QColor::fromRgba(0xFF6495ED)); // focus bar
        QCOMPARE(pixelAt(grid, cellPoint(1)), QColor::fromRgba(0xFF8B0000)); // marked
        QCOMPARE(pixelAt(grid, cellPoint(2)), QColor::fromRgba(0xFFF5F5DC)); // cell background
        // A marked entry looks the same in the selected row.
        w.selectRow(1);
        // The urgent colour wins over the focus bar in the selected row.
        QCOMPARE(pixelAt(grid, cellPoint(1)), QColor::fromRgba(0xFF8B0000));

        QHeaderView *header = grid->horizontalHeader();
        // The header is 40 high and drawn in clrHeader, which is black here.
        QCOMPARE(header->height(), 40);
        QCOMPARE(pixelAt(header, QPoint(header->width() - 5, 3)), QColor(Qt::black));
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
