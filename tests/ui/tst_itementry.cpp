// The entry panel: adding and changing entries, the duplicate test, numbering, and
// typed input that is no number.
#include "formfixture.h"
#include "glyphbutton.h"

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
        QTest::keyClicks(w.ed_preis, "1,29x");
        QCOMPARE(w.ed_preis->text(), QString("1.29"));
        QTest::keyClick(w.ed_preis, Qt::Key_Return);
        QCOMPARE(w.status(), TStatus::none);
        QVERIFY(!w.pnl_eingabe->isVisible());
        QCOMPARE(f.column("select markt || ':' || menge || ':' || preis from palist"),
                 QStringList({"REWE:2:1.29"}));
        QCOMPARE(w.lbl_info->text(), QString("REWE  2,58 €"));
        QCOMPARE(w.selectedRow(), w.palist->rowCount() - 1);
    }

    void everyCommitPathStores_data()
    {
        QTest::addColumn<QString>("how");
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
        typeEntry(w, "3", "   ", "");
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select count(*) from palist"), QStringList({"0"}));
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(w.lbl_info->text(), QString("REWE"));
    }

    void duplicateTest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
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
        f.addEntry("REWE", "Salz", 1, 0, 0, /*isdone=*/1);
        f.addEntry("ALDI", "Reis");
        f.clickMarket("REWE");
        TForm1 &w = f.form();
        typeEntry(w, "1", typed, "");
        w.btn_eingabe_okClick();
        QCOMPARE(f.column("select count(*) from palist").first().toInt(), refused ? 4 : 5);
        QCOMPARE(w.lbl_info->text() == "bereits vorhanden", refused);
        QCOMPARE(w.status(), TStatus::none);
    }

    void editChangesTheSelectedEntry()
    {
        FormFixture f(std::nullopt, true);
        f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "Milch", 2, 1234.5, /*urgent=*/1);
        f.addEntry("REWE", "Brot", 1, 2.0);
        f.clickMarket("REWE");
        TForm1 &w = f.form();
        f.clickCell(0, PaListModel::Col_preis);
        QCOMPARE(w.status(), TStatus::edit);
        // The price reaches the field as a plain number, never as 1.234,50.
        QCOMPARE(w.ed_preis->text(), QString("1234.50"));
        QVERIFY(w.ed_preis->hasFocus() || !w.isActiveWindow());
        w.ed_artikel->setText("Vollmilch");
        w.ed_menge->setText("3");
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

    void inputThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        for (bool server : {false, true}) {
            const char *s = server ? "server: " : "local: ";
            for (const char *m : {"abc", "1.5", "-"})
                QTest::addRow("%squantity %s", s, m) << server << QString(m) << QString("1");
            for (const char *p : {"1.2.3", "-", "1e5", "--1"})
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
        for (bool editing : {false, true}) {
            f.dialogs.clear();
            if (editing) {
                f.clickCell(0, PaListModel::col_menge);
                w.ed_menge->setText(menge);
                w.ed_preis->setText(preis);
            } else {
                typeEntry(w, menge, "Brot", preis);
            }
            w.btn_eingabe_okClick();
            QCOMPARE(f.dialogs.messages.size(), 1);
            QVERIFY(f.dialogs.errors.isEmpty());
            // Nothing written; the panel stays open with what was typed.
            QVERIFY(w.pnl_eingabe->isVisible());
            QCOMPARE(w.ed_menge->text(), menge);
            QCOMPARE(w.ed_preis->text(), preis);
            QCOMPARE(f.column("select bezeichnung from palist"), QStringList({"Milch"}));
            QCOMPARE(f.column("select menge from palist"), QStringList({"2"}));
            w.Setstatus(TStatus::none);
        }
    }

    void acceptedNumbers_data()
    {
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("stored");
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
        QCOMPARE(f.gridColumn(PaListModel::col_artikel).first(), name);
    }

    void itemFieldTakesAtMost50Characters()
    {
        FormFixture f;
        openMarket(f);
        TForm1 &w = f.form();
        w.neuerEintrag();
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
        QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 3);
        QTest::mouseClick(w.btn_right, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 4);
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(w.btn_left, Qt::LeftButton);
        QCOMPARE(w.ed_artikel->cursorPosition(), 0);
        QCOMPARE(w.ed_artikel->text(), QString("Milch"));
    }
};

QTEST_MAIN(TestItemEntry)
#include "tst_itementry.moc"
