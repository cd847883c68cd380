// CSV files out of and into the active store: the file format on its own, then export and
// import on both stores.
#include "csvtransfer.h"
#include "globals.h"
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

namespace {

// The UTF-8 byte order mark, which writeCsv puts at the start of every file.
QByteArray bom() { return QByteArray("\xEF\xBB\xBF"); }

// One "line reason" pair per skipped line, so a failing check shows every reason at once; empty
// when nothing was skipped.
QString skippedText(const CsvData &data)
{
    QStringList out;
    for (const SkippedLine &s : data.skipped)
        out << QString::number(s.line) + u' ' + s.reason;
    return out.join(u'\n');
}

// A store with the names a file has to carry through quoting, and an empty market.
void seedAwkward(Store &store)
{
    // The names include the separator and quotes, and "Leer" gets no entries, so export must also
    // write a market on its own.
    seedMarkets(store, {"REWE", "Aldi; \"Süd\"", "Leer"});
    seedEntry(store, "REWE", "Milch", 2, 1.29, 1, 0);
    // Double and single quotes, a semicolon and a line break in one name.
    seedEntry(store, "REWE", "Käse \"alt\"; 'jung'\nzweite Zeile", 1, 1234.5, 0, 1);
    // Leading, trailing and doubled spaces must survive the round trip.
    seedEntry(store, "REWE", " Brot,  hell ", 0, 0, 0, 0);
    seedEntry(store, "Aldi; \"Süd\"", "🍎 Äpfel \\ tab\there", 10, 0.99, 1, 1);
    // Same name as the REWE entry but in another market, so it counts as a separate entry: the
    // round trip expects 5.
    seedEntry(store, "Aldi; \"Süd\"", "Milch", 1, 0.01, 0, 0);
    // Only Brot has menge 0, so exactly one entry gets NULL; roundTripIsExact checks that this
    // single NULL comes back.
    store.execSQL(QStringLiteral("update ") + tabListe + " set menge = null where menge = 0");
}

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useGermanLocale(); }

    void writtenAsSpreadsheetsOpenIt()
    {
        std::vector<CsvEntry> entries(2);
        // The seventh field is left at 0 in both entries.
        entries[0] = {"REWE", 2, "Milch", 1.29, true, false, 0};
        entries[1] = {"REWE", std::nullopt, "Brot; \"hell\"", 1234.5, false, true, 0};
        // Expected: BOM, CRLF line ends, and prices with a point and two decimals even under the
        // German locale. A missing menge is written as an empty field, quotes are doubled inside a
        // quoted field, and a market without entries becomes a line with only its name.
        QCOMPARE(writeCsv({"REWE", "Leer"}, entries),
                 bom()
                     + "Markt;Menge;Artikel;Preis;Markiert;Erledigt\r\n"
                       "REWE;2;Milch;1.29;1;0\r\n"
                       "REWE;;\"Brot; \"\"hell\"\"\";1234.50;0;1\r\n"
                       "Leer;;;;;\r\n");
    }

    // Files as other programs write them: no BOM, other separators, decimal commas,
    // Windows-1252, columns in another order, line breaks inside quotes.
    void readsOtherDialects_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<double>("preis");
        // -1 stands for a file without a Menge column; the test compares it with an empty e.menge.
        QTest::addColumn<int>("menge"); // -1: none
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<bool>("done");
        QTest::newRow("own") << bom() + "Markt;Menge;Artikel;Preis;Markiert;Erledigt\r\n"
                                        "REWE;2;Milch;1.29;1;0\r\n"
                             << "Milch" << 1.29 << 2 << true << false;
        // The decimal comma works inside a quoted field, so "1,50" becomes 1.5.
        QTest::newRow("comma, no BOM, LF") << QByteArray("Markt,Menge,Artikel,Preis\n"
                                                         "REWE,3,\"Brot, hell\",\"1,50\"\n")
                                           << "Brot, hell" << 1.5 << 3 << false << false;
        // Tab separator, a thousands point, a decimal comma and the € sign give 1234.5; "ja"
        // counts as done, and the missing Menge column gives -1.
        QTest::newRow("tab, thousands, euro")
            << QByteArray("Artikel\tPreis\tMarkt\tErledigt\nKäse\t1.234,50 €\tREWE\tja\n")
            << "Käse" << 1234.5 << -1 << false << true;
        // A single non-UTF-8 byte must still come out as "Käse"; "x" counts as marked.
        QTest::newRow("Windows-1252") << QByteArray("Markt;Artikel;Markiert\r\nREWE;K\xe4se;x\r\n")
                                      << "Käse" << 0.0 << -1 << true << false;
        // The store's own column names (anzahl, bezeichnung, urgent, isdone) are read as the
        // German headers.
        QTest::newRow("store's column names")
            << QByteArray("markt;anzahl;bezeichnung;preis;urgent;isdone\nREWE;1;Tee;2;0;1\n")
            << "Tee" << 2.0 << 1 << false << true;
        // The blank line after the header is skipped, and the CRLF inside the quotes stays in the
        // name as it is.
        QTest::newRow("line break in quotes")
            << QByteArray("Markt;Artikel\n\nREWE;\"zwei\r\nZeilen\"\n")
            << "zwei\r\nZeilen" << 0.0 << -1 << false << false;
    }
    void readsOtherDialects()
    {
        QFETCH(QByteArray, file);
        const CsvData data = readCsv(file);
        // Each dialect must give exactly one entry in REWE with nothing skipped.
        QVERIFY2(data.skipped.empty(), qPrintable(skippedText(data)));
        QCOMPARE(data.markets, QStringList {"REWE"});
        QCOMPARE(data.entries.size(), size_t(1));
        const CsvEntry &e = data.entries.front();
        QCOMPARE(e.markt, QStringLiteral("REWE"));
        QTEST(e.artikel, "artikel");
        QTEST(e.preis, "preis");
        // QTEST compares each value with the column of the same name in the current data row.
        QTEST(e.menge ? int(*e.menge) : -1, "menge");
        QTEST(e.urgent, "urgent");
        QTEST(e.done, "done");
    }

    // Every bad line is reported with its number and reason; the good ones stay.
    void badLinesAreSkippedWithTheirReason()
    {
        const QByteArray file = "Markt;Menge;Artikel;Preis;Markiert;Erledigt\n"
                                "REWE;1;Milch;1.29;0;0\n"
                                ";1;Brot;;;\n"
                                "REWE;1,5;Brot;;;\n"
                                "REWE;1;Butter;zwei;;\n"
                                "REWE;1;Eier;1.999;;\n"
                                "REWE;1;Sekt;100000;;\n"
                                "REWE;;;3;;\n"
                                "REWE;1;Tee;;vielleicht;\n"
                                "ALDI;;;;;\n"
                                "ALDI;2;Saft;0,99;;\n"
                                + QByteArray("REWE;1;") + QByteArray(Store::itemNameMax + 1, 'x')
                                + ";;;\n"
                                  "REWE;1;\"offen;;;\n"
                                  "REWE;1;Nie gelesen;;;\n";
        const CsvData data = readCsv(file);
        QCOMPARE(data.markets, (QStringList {"REWE", "ALDI"}));
        QCOMPARE(data.entries.size(), size_t(2));
        QCOMPARE(data.entries[0].artikel, QStringLiteral("Milch"));
        QCOMPARE(data.entries[1].artikel, QStringLiteral("Saft"));
        QCOMPARE(data.entries[1].line, 11);
        QCOMPARE(skippedText(data),
                 QStringLiteral("3 Es ist kein Markt angegeben.\n"
                                "4 Die Menge „1,5“ ist keine ganze Zahl.\n"
                                "5 Der Preis „zwei“ ist keine gültige Zahl.\n"
                                "6 Der Preis „1.999“ hat mehr als zwei Nachkommastellen.\n"
                                "7 Der Preis „100000“ ist größer als 99.999,99.\n"
                                "8 Es ist kein Artikel angegeben.\n"
                                "9 „Markiert“ ist „vielleicht“ statt 0 oder 1.\n"
                                "12 Der Artikel „%1“ ist länger als %2 Zeichen.\n"
                                "13 Ein Anführungszeichen wird nicht geschlossen; der Rest "
                                "der Datei fehlt.")
                     .arg(QString(Store::itemNameMax + 1, u'x'))
                     .arg(Store::itemNameMax));
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "Die Datei ist leer.";
        QTest::newRow("only BOM and blanks") << bom() + "\r\n \r\n" << "Die Datei ist leer.";
        // The explicit length of 20 keeps the embedded NUL bytes, which the char* constructor
        // alone would cut off.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0Markt;Artikel", 20)
                                << "Die Datei ist keine CSV-Datei (sie enthält Binärdaten).";
        // One byte over csvMaxBytes is refused, whatever the content.
        QTest::newRow("too large") << QByteArray(csvMaxBytes + 1, 'a')
                                   << "Die Datei ist größer als 10 MB und wird nicht eingelesen.";
        QTest::newRow("no header") << QByteArray("REWE;1;Milch\n")
                                   << "Die Datei ist keine Einkaufsliste im CSV-Format: Ihre "
                                      "erste Zeile muss die Spalten „Markt“ und „Artikel“ "
                                      "nennen (wie Markt;Menge;Artikel;Preis;Markiert;"
                                      "Erledigt).";
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // readCsv must throw CsvFileError; if it returns, the test fails.
        try {
            readCsv(file);
            QFAIL("read");
        } catch (const CsvFileError &e) {
            QCOMPARE(e.text(), message);
        }
    }

    // Export, then import into an empty store: the same markets and entries, byte for byte.
    void roundTripIsExact_data() { addStoreRows(); }
    void roundTripIsExact()
    {
        // The first fixture sits in its own scope, so its store and temporary folder are gone
        // before t starts. On the server, t's fixture drops all tables again, so t starts empty.
        QByteArray file;
        {
            LAYER_FIXTURE(s);
            seedAwkward(s.store);
            file = csvtransfer::exportAll(s.store);
        }
        LAYER_FIXTURE(t);
        const CsvData data = readCsv(file);
        QVERIFY(data.skipped.empty());
        const csvtransfer::ImportCounts counts = csvtransfer::importData(t.store, data);
        // The three markets include the empty "Leer".
        QCOMPARE(counts.newMarkets, 3);
        QCOMPARE(counts.newEntries, 5);
        // Markets keep their seeding order through nr.
        QCOMPARE(column(t.store, "select name from " + tabMarkt + " order by nr"),
                 (QStringList {"REWE", "Aldi; \"Süd\"", "Leer"}));
        // A second export is byte for byte the same, so quoting, spaces, prices and the empty
        // menge all survive.
        QCOMPARE(csvtransfer::exportAll(t.store), file);
        // The empty Menge field comes back as NULL, not as 0.
        QCOMPARE(column(t.store, "select count(*) from " + tabListe + " where menge is null"),
                 QStringList {"1"});
    }

    // Into a store that holds some of it: the question's counts change nothing, then only
    // what is missing is added, and undo takes exactly that back.
    void importAddsWhatIsMissing_data() { addStoreRows(); }
    void importAddsWhatIsMissing()
    {
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"REWE"});
        seedEntry(s.store, "REWE", "MILCH", 1, 0, 0, 0); // open: the file's Milch is present
        seedEntry(s.store, "REWE", "Brot", 1, 0, 0, 1); // done: the file's open Brot is not
        const QString dump = palistDump(s.store);
        const QStringList markets = column(s.store, "select name from " + tabMarkt);

        // "rewe;milch " matches REWE/MILCH despite case and the trailing space, giving present =
        // 1. The open Brot does not match the done one. Both Edeka lines count, so duplicates
        // within the file are each new: 3 entries, 1 market.
        const CsvData data = readCsv("Markt;Artikel;Erledigt\n"
                                     "rewe;milch ;0\n"
                                     "rewe;Brot;0\n"
                                     "Edeka;Milch;0\n"
                                     "Edeka;Milch;0\n");
        // preview only counts: the dump stays the same and no undo step is recorded.
        const csvtransfer::ImportCounts before = csvtransfer::preview(s.store, data);
        QCOMPARE(before.newMarkets, 1);
        QCOMPARE(before.newEntries, 3);
        QCOMPARE(before.present, 1);
        QCOMPARE(palistDump(s.store), dump);
        QVERIFY(!s.store.history.canUndo());

        const csvtransfer::ImportCounts done = csvtransfer::importData(s.store, data);
        QCOMPARE(done.newEntries, before.newEntries);
        QCOMPARE(column(s.store, "select name from " + tabMarkt + " order by nr"),
                 (QStringList {"REWE", "Edeka"}));
        // The file's market is the store's REWE; the entries keep the file's spelling.
        QCOMPARE(column(s.store, "select markt from " + tabListe + " where nr > 2 order by nr"),
                 (QStringList {"REWE", "Edeka", "Edeka"}));
        QCOMPARE(column(s.store,
                        "select bezeichnung from " + tabListe + " where nr > 2 order by nr"),
                 (QStringList {"Brot", "Milch", "Milch"}));

        QVERIFY(s.store.history.canUndo());
        // The undo text is built from the counts: 1 market, 3 entries.
        QCOMPARE(s.store.history.last().text, QStringLiteral("1 Markt und 3 Einträge importiert"));
        // A single undo removes both the new entries and the new market.
        s.store.history.undo(s.store);
        QCOMPARE(palistDump(s.store), dump);
        QCOMPARE(column(s.store, "select name from " + tabMarkt), markets);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
