// Adapting the window to its size: tool-bar arrangement, the item column, the overlays.
#include "Tfrm_maerkte.h"
#include "Tfrm_settings.h"
#include "backupsscreen.h"
#include "formfixture.h"
#include "glyphbutton.h"
#include "roundrect.h"

#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTest>

// Each slot starts the form through FormFixture, resizes or reconfigures it, and compares widget
// geometry with fixed pixel values; every _data slot feeds rows to the slot of the same name.
class TestLayout : public QObject
{
    Q_OBJECT

    static int itemWidthExpected(TForm1 &w, bool prices, int allowance)
    {
        // The item column gets the viewport width (width less the frame on both sides) minus a
        // fixed 55, minus 85 while prices show, minus the allowance; e.g. a 600-wide table with a
        // 1-pixel frame and prices gives 600 - 2 - 55 - 85 = 458.
        return w.sgd_palist->width() - 2 * w.sgd_palist->frameWidth() - 55 - (prices ? 85 : 0)
            - allowance;
    }

private Q_SLOTS:
    void toolBarArrangements_data()
    {
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QList<int>>("xs"); // in the order of the names below
        QTest::newRow("prices shown")
            << true << QList<int> {5, 65, 125, 185, 245, 305, 365, 425, 485, 540};
        QTest::newRow("prices hidden")
            << false << QList<int> {-1, 5, 65, 125, 185, 245, 305, 305, 365, 420};
    }
    void toolBarArrangements()
    {
        QFETCH(bool, prices);
        QFETCH(QList<int>, xs);
        FormFixture f(std::nullopt, prices);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        const QList<QWidget *> buttons {
            w.btn_addPrice,      w.btn_deleteListe,  w.btn_move,        w.btn_delete,
            w.btn_edit,          w.btn_neuerEintrag, w.btn_entmakieren, w.btn_preiseentfernen,
            w.btn_dringendeSort, w.btn_dummy};
        // Buttons are centred vertically as 40 pixels high; a 50-pixel rect_buttons gives y = 5.
        const int y = (w.rect_buttons->height() - 40) / 2;
        for (int i = 0; i < buttons.size(); ++i) {
            if (xs[i] >= 0)
                QCOMPARE(buttons[i]->pos(), QPoint(xs[i], y));
            // btn_dummy is left out of the visibility check; the two price buttons must be hidden
            // exactly when prices are off.
            if (buttons[i] != w.btn_dummy)
                QCOMPARE(
                    buttons[i]->isVisible(),
                    prices
                        || (buttons[i] != w.btn_addPrice && buttons[i] != w.btn_preiseentfernen));
        }
        QCOMPARE(w.btn_menu->pos(), QPoint(5, y));
        QCOMPARE(w.sgd_palist->columnWidth(PaListModel::col_artikel),
                 itemWidthExpected(w, prices, 0));
        // Even with no entries the grid keeps one padded row.
        QCOMPARE(w.min_rowcount, 1);
        QCOMPARE(w.palist->rowCount(), 1);

        // Switching the price column over moves the bar and changes the item column by 85.
        const int before = w.sgd_palist->columnWidth(PaListModel::col_artikel);
        // The column is flipped: hidden if it was shown, shown if it was hidden. FormResize is
        // called by hand so the layout reacts to it.
        w.sgd_palist->setColumnHidden(PaListModel::Col_preis, prices);
        w.FormResize();
        QCOMPARE(w.sgd_palist->columnWidth(PaListModel::col_artikel), before + (prices ? 85 : -85));
        // The bar follows the column, so the two data rows swap their x values for
        // btn_dringendeSort.
        QCOMPARE(w.btn_dringendeSort->x(), prices ? 365 : 485);
        QCOMPARE(w.sgd_palist->columnWidth(PaListModel::Col_preis), prices ? 0 : 85);
    }

    void scrollBarAllowance_data()
    {
        QTest::addColumn<bool>("overfull");
        QTest::newRow("list fits") << false;
        QTest::newRow("more rows than fit") << true;
    }
    // The test takes rows as 45 pixels high; e.g. a 400-high grid fits 8. One row more must take
    // 22 pixels off the item column for the scroll bar.
    void scrollBarAllowance()
    {
        QFETCH(bool, overfull);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        const int fit = w.sgd_palist->height() / 45;
        // At least three rows must fit, or the two cases would not differ in a useful way.
        QVERIFY(fit > 2);
        const int rows = overfull ? fit + 1 : fit;
        for (int i = 0; i < rows; ++i)
            f.addEntry("REWE", QStringLiteral("Artikel %1").arg(i));
        f.clickMarket("REWE");
        QCOMPARE(w.palist->rowCount(), rows);
        QCOMPARE(w.sgd_palist->columnWidth(PaListModel::col_artikel),
                 itemWidthExpected(w, true, overfull ? 22 : 0));
    }

    void overlays_data()
    {
        QTest::addColumn<int>("layoutHeight");
        QTest::addColumn<QRect>("bounds");
        // Panels are 380 wide at x = 160, which is (700 - 380) / 2, and 500 high centred: (700 -
        // 500) / 2 = 100. At 520 this gives 10. At 400 they shrink to 380, keeping 10 pixels above
        // and below.
        QTest::newRow("700 high") << 700 << QRect(160, 100, 380, 500);
        QTest::newRow("520 high") << 520 << QRect(160, 10, 380, 500);
        QTest::newRow("400 high") << 400 << QRect(160, 10, 380, 380);
    }
    void overlays()
    {
        QFETCH(int, layoutHeight);
        QFETCH(QRect, bounds);
        FormFixture f;
        TForm1 &w = f.start();
        // The minimum size is cleared so the window can be made 400 high.
        w.setMinimumSize(0, 0);
        w.resize(700, layoutHeight);
        // Events must be processed before the resized geometry can be read.
        f.settle();
        QCOMPARE(w.Layout1->size(), QSize(700, layoutHeight));
        for (QWidget *panel :
             {static_cast<QWidget *>(w.Rect_menu), static_cast<QWidget *>(w.rect_info),
              static_cast<QWidget *>(w.Rect_markwork)})
            QCOMPARE(panel->geometry(), bounds);
    }

    // The window and each screen opened from it lie within the screen's work area and take
    // its whole height, however small the screen is (here at the scale the process runs).
    void windowsFitTheScreen()
    {
        FormFixture f;
        TForm1 &w = f.start();
        f.settle();
        const QRect work = w.screen()->availableGeometry();
        // The check only means something on a screen narrower than the form's design, so the test
        // fails rather than pass trivially.
        QVERIFY2(work.width() < 1000, "the check needs a screen narrower than the design");
        w.btn_maerkteClick();
        w.btn_sicherungenClick();
        w.btn_mySqlEinstellungenClick();
        f.settle();
        const std::pair<QWidget *, const char *> windows[] = {
            {&w, "Hauptfenster"},
            {w.frm_maerkte, "Märkte verwalten"},
            {w.frm_sicherungen, "Sicherungen"},
            {w.frm_settings, "Einstellungen"},
        };
        for (const auto &[window, name] : windows) {
            QVERIFY2(window && window->isVisible(), name);
            // frameGeometry includes the window decorations, so the whole window, title bar too,
            // must lie in the work area.
            const QRect frame = window->frameGeometry();
            QVERIFY2(work.contains(frame),
                     qPrintable(QStringLiteral("%1: %2,%3 %4×%5 in %6×%7")
                                    .arg(QString::fromUtf8(name))
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(work.width())
                                    .arg(work.height())));
            QVERIFY2(frame.height() == work.height(), name);
        }
    }

    // The same on a screen scaled to twice the size, in a process of its own: the scale is
    // fixed when the application starts.
    void windowsFitTheScreenAtScale2()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_SCALE_FACTOR is read when the application starts, so it must be set in the child's
        // environment.
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        child.setProcessEnvironment(env);
        // Merged channels put the child's error output into the text shown on failure.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The same test binary is run again with only windowsFitTheScreen selected by name.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("windowsFitTheScreen")});
        // The child gets 60 seconds; a timeout fails the test.
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
