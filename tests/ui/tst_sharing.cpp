// Item names offered while typing, the list as text on the clipboard, and CSV files out of
// and into the window's store.
#include "csvtransfer.h"
#include "formfixture.h"
#include "itemsuggestions.h"
#include "roundrect.h"
#include "storecases.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList shownSuggestions(TForm1 &w)
{
    QStringList out;
    const QAbstractItemModel *model = w.itemSuggestions->completer()->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestSharing : public QObject
{
    Q_OBJECT

    // A started window with prices on, on REWE; an earlier trip's Milch is ticked off.
    static TForm1 &openRewe(FormFixture &f)
    {
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        f.addEntry("REWE", "Milch", 2, 1.29, 0, 1);
        f.addEntry("ALDI", "H-Milch", 6, 0.95, 0, 1);
        f.addEntry("REWE", "Mehl", 1, 0.79, 0, 0);
        f.addEntry("REWE", "Butter", 1, 1.99, 1, 0);
        f.clickMarket("REWE");
        return w;
    }

private Q_SLOTS:
    void initTestCase() { useGermanLocale(); }

    // Down and Enter pick a name and fill what the user has not typed; the next Enter
    // commits it.
    void pickingASuggestionFillsTheFields_data()
    {
        QTest::addColumn<QString>("typedMenge");
        QTest::addColumn<QString>("menge");
        QTest::newRow("fields untouched") << QString() << "2";
        QTest::newRow("quantity typed first") << "5" << "5";
    }
    void pickingASuggestionFillsTheFields()
    {
        QFETCH(QString, typedMenge);
        QFETCH(QString, menge);
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        w.neuerEintrag();
        QAbstractItemView *popup = w.itemSuggestions->completer()->popup();
        if (!typedMenge.isEmpty()) {
            w.ed_menge->clear();
            QTest::keyClicks(w.ed_menge, typedMenge);
        }
        QTest::keyClicks(w.ed_artikel, "mi");
        QVERIFY(popup->isVisible());
        QCOMPARE(shownSuggestions(w), (QStringList {"Milch", "H-Milch"}));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(w.status(), TStatus::insert);
        QCOMPARE(w.ed_artikel->text(), QString("Milch"));
        QCOMPARE(w.ed_menge->text(), menge);
        QCOMPARE(w.ed_preis->text(), QString("1.29"));
        QTest::keyClick(w.ed_artikel, Qt::Key_Return);
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(f.column("select menge || ' ' || bezeichnung || ' ' || preis from palist "
                          "where isdone = 0 order by nr"),
                 (QStringList {"1 Mehl 0.79", "1 Butter 1.99", menge + " Milch 1.29"}));
    }

    // A name already open in the list is shown greyed, after the others, and cannot be
    // picked; Escape closes the list and leaves the panel open.
    void namesInTheListCannotBePicked()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        w.neuerEintrag();
        QAbstractItemView *popup = w.itemSuggestions->completer()->popup();
        QTest::keyClicks(w.ed_artikel, "m");
        QCOMPARE(shownSuggestions(w),
                 (QStringList {"Milch", "H-Milch", "Mehl – " + ItemSuggestions::inListNote()}));
        QVERIFY(!(popup->model()->index(2, 0).flags() & Qt::ItemIsEnabled));
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(popup, Qt::Key_Up); // past Mehl to H-Milch, then Milch
        QCOMPARE(popup->selectionModel()->selectedIndexes().value(0).row(), 0);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(w.pnl_eingabe->isVisible());
        QCOMPARE(w.ed_artikel->text(), QString("m"));
    }

    // The total is that of the lines (the ticked-off Milch is not among them).
    void shareCopiesTheOpenList()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        QGuiApplication::clipboard()->clear();
        w.btn_entmakierenClick();
        QTest::mouseClick(w.Rect_ListeTeilen, Qt::LeftButton);
        QVERIFY(!w.Rect_markwork->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("REWE – Summe 2,78 €\n! 1 × Butter  1,99 €\n1 × Mehl  0,79 €\n"));
        QCOMPARE(w.lbl_info->text(), QStringLiteral("Liste in die Zwischenablage kopiert"));
    }

    void exportWritesEveryMarketAndEntry()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        const QString path = f.dir() + "export.csv";
        f.dialogs.choices << 0;
        f.dialogs.files << path;
        QTest::mouseClick(w.btn_exportImport, Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), csvtransfer::exportAll(w.store));
        QCOMPARE(f.dialogs.messages.value(0),
                 "Alle Märkte und Einträge wurden nach „" + path + "“ exportiert.");

        // A folder that does not exist: said so, nothing written.
        f.dialogs.clear();
        f.dialogs.choices << 0;
        f.dialogs.files << f.dir() + "fehlt/export.csv";
        QTest::mouseClick(w.btn_exportImport, Qt::LeftButton);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.value(0).startsWith(
            "Die Datei „" + f.dir() + "fehlt/export.csv“ konnte nicht geschrieben werden:\n"));
    }

    // The question names what is new, what is present and which lines are left out; No
    // changes nothing, Yes adds it in one step that undo takes back.
    void importAsksThenAddsWhatIsMissing()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        const QString path = f.dir() + "liste.csv";
        writeFile(path, "Markt;Menge;Artikel;Preis\n"
                        "REWE;1;mehl;0,79\n"
                        "REWE;2;Brot;zwei\n"
                        "EDEKA;3;Tee;2,50\n");
        const QString before = palistDump(w.store);
        const QString question = QStringLiteral(
            "Die Datei „liste.csv“ enthält 2 Märkte und 2 Einträge.\n"
            "Neu hinzu kommen 1 Markt und 1 Eintrag. 1 Eintrag ist schon vorhanden und wird "
            "übersprungen.\n\n"
            "Diese Zeilen werden nicht übernommen:\n"
            "Zeile 3: Der Preis „zwei“ ist keine gültige Zahl.\n\n"
            "Jetzt importieren?");

        f.dialogs.choices << 1;
        f.dialogs.files << path;
        f.dialogs.answers << Dialogs::Answer::No;
        QTest::mouseClick(w.btn_exportImport, Qt::LeftButton);
        QCOMPARE(f.dialogs.questions, QStringList {question});
        QCOMPARE(palistDump(w.store), before);
        QVERIFY(!f.marketButton("EDEKA"));

        f.dialogs.clear();
        f.dialogs.choices << 1;
        f.dialogs.files << path;
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(w.btn_exportImport, Qt::LeftButton);
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.column("select markt || ' ' || menge || ' ' || bezeichnung || ' ' || preis "
                          "from palist where nr > 4"),
                 QStringList {"EDEKA 3 Tee 2.5"});
        QVERIFY(f.marketButton("EDEKA"));
        QCOMPARE(w.lbl_info->text(), QString("1 Markt und 1 Eintrag importiert"));
        QVERIFY(w.rect_undo->isVisible());
        QTest::mouseClick(w.btn_rueckgaengig, Qt::LeftButton);
        QCOMPARE(palistDump(w.store), before);
        QVERIFY(!f.marketButton("EDEKA"));
    }

    // Files that are no list, and a cancelled choice, change nothing and ask nothing.
    void unreadableFilesChangeNothing()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = openRewe(f);
        const QString before = palistDump(w.store);
        const QString binary = f.dir() + "bild.png";
        writeFile(binary, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));

        // A list whose every line is bad: said with the first ten lines and the count of
        // the others, nothing asked.
        const QString allBad = f.dir() + "kaputt.csv";
        QByteArray lines = "Markt;Menge;Artikel\n";
        for (int i = 0; i < 1012; ++i)
            lines += "REWE;zwei;Milch\n";
        writeFile(allBad, lines);

        f.dialogs.choices << 1 << 1 << 1 << 1 << -1;
        f.dialogs.files << binary << f.dir() + "gibtsnicht.csv" << allBad << std::nullopt;
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(w.btn_exportImport, Qt::LeftButton);
        QCOMPARE(f.dialogs.fileCaptions.size(), 4);
        QString expected = QStringLiteral("In der Datei „kaputt.csv“ ist kein Markt und kein "
                                          "Eintrag lesbar.\n\nDiese Zeilen werden nicht übernommen:");
        for (int line = 2; line < 12; ++line)
            expected += QStringLiteral("\nZeile %1: Die Menge „zwei“ ist keine ganze Zahl.").arg(line);
        QCOMPARE(f.dialogs.messages, QStringList {expected + "\n1.002 weitere Zeilen ebenso."});
        QCOMPARE(f.dialogs.errors.size(), 2);
        QCOMPARE(f.dialogs.errors[0],
                 QStringLiteral("„bild.png“ wird nicht importiert, nichts wurde geändert.\n"
                                "Die Datei ist keine CSV-Datei (sie enthält Binärdaten)."));
        QVERIFY(f.dialogs.errors[1].startsWith(
            "Die Datei „" + f.dir() + "gibtsnicht.csv“ konnte nicht gelesen werden:\n"));
        QVERIFY(f.dialogs.questions.isEmpty());
        QCOMPARE(palistDump(w.store), before);
    }
};

QTEST_MAIN(TestSharing)
#include "tst_sharing.moc"
