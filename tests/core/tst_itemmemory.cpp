// The item memory behind the suggestions while typing, on both stores, and the list as
// text for a messenger.
#include "listtext.h"
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

namespace {

QStringList names(const std::vector<Suggestion> &found)
{
    QStringList out;
    for (const Suggestion &s : found)
        out << s.name;
    return out;
}

} // namespace

class TestItemMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useGermanLocale(); }

    void rankingAndMatching_data() { addStoreRows(); }
    void rankingAndMatching()
    {
        LAYER_FIXTURE(s);
        // In the order of their numbers, oldest first; most are ticked off (done).
        seedEntry(s.store, "REWE", "Milch", 2, 1.19, 0, 1);
        seedEntry(s.store, "ALDI", "Milchreis", 1, 0.89, 0, 1);
        seedEntry(s.store, "ALDI", "Milchreis", 1, 0.99, 0, 1);
        seedEntry(s.store, "ALDI", "H-Milch", 6, 0.95, 0, 1);
        seedEntry(s.store, "REWE", "Vollmilch", 1, 1.49, 0, 1);
        seedEntry(s.store, "REWE", "Milch", 3, 1.29, 0, 1);
        seedEntry(s.store, "ALDI", "Äpfel", 1, 2.49, 0, 1);
        seedEntry(s.store, "REWE", "äpfel", 2, 0, 0, 0); // open
        seedEntry(s.store, "REWE", "Mehl", 1, 0.79, 1, 0); // open
        seedEntry(s.store, "ALDI", "Milch", 1, 0.99, 0, 1);
        seedEntry(s.store, "EDEKA", "Müsli", 1, 3.99, 0, 1);
        seedEntry(s.store, "ALDI", "Bar", 1, 0, 0, 1);
        seedEntry(s.store, "ALDI", "Bär", 1, 0, 0, 1);
        seedEntry(s.store, "ALDI", "Kaffee \"Crema\" 100% _\\'", 1, 0, 0, 1);
        seedEntry(s.store, "ALDI", "🍎 Apfelmus", 1, 0, 0, 1);

        struct Case
        {
            const char *market, *typed;
            QStringList expected;
        };
        const std::vector<Case> cases = {
            // The market's own names first, then by uses; any word start, never inside a word.
            {"REWE", "milch", {"Milch", "Milchreis", "H-Milch"}},
            {"REWE", "MILCH", {"Milch", "Milchreis", "H-Milch"}},
            // Not used here: by uses, then the newer first (Mehl after H-Milch in numbers).
            {"EDEKA", "m", {"Müsli", "Milch", "Milchreis", "Mehl", "H-Milch"}},
            {"EDEKA", "  mi", {"Milch", "Milchreis", "H-Milch"}},
            {"REWE", "voll", {"Vollmilch"}},
            // Umlaut case; spellings that differ in case are one name, the newest shown.
            {"ALDI", "ÄP", {"äpfel"}},
            {"ALDI", "mÜ", {"Müsli"}},
            // ä is not a: both names stay (the server's collation alone would merge them).
            {"ALDI", "bä", {"Bär"}},
            {"EDEKA", "ba", {"Bar"}},
            // Quotes, wildcards and backslashes are plain characters.
            {"ALDI", "100%", {"Kaffee \"Crema\" 100% _\\'"}},
            {"ALDI", "crema", {"Kaffee \"Crema\" 100% _\\'"}},
            {"ALDI", "\"crema", {"Kaffee \"Crema\" 100% _\\'"}},
            {"ALDI", "apfelm", {"🍎 Apfelmus"}},
            {"ALDI", "ilch", {}},
            {"ALDI", "", {}},
            {"ALDI", "   ", {}},
        };
        for (const Case &c : cases) {
            const ItemMemory memory = s.list.itemMemory(c.market);
            QCOMPARE(names(memory.suggest(c.typed)), c.expected);
        }

        // Up to the limit, best first.
        QCOMPARE(names(s.list.itemMemory("EDEKA").suggest("m", 2)),
                 QStringList({"Müsli", "Milch"}));

        // The quantity and price last used in the chosen market; elsewhere the quantity of
        // the newest entry and no price. Open in the list: the duplicate test would refuse.
        const auto first = [&](const char *market, const char *typed) {
            const std::vector<Suggestion> found = s.list.itemMemory(market).suggest(typed);
            return found.empty() ? Suggestion {} : found.front();
        };
        const Suggestion rewe = first("REWE", "milch");
        QCOMPARE(rewe.menge, std::optional<qlonglong>(3));
        QCOMPARE(rewe.preis, 1.29);
        QVERIFY(!rewe.inList);
        const Suggestion edeka = first("EDEKA", "milch");
        QCOMPARE(edeka.menge, std::optional<qlonglong>(1));
        QCOMPARE(edeka.preis, 0.0);
        QVERIFY(first("REWE", "mehl").inList);
        QVERIFY(first("REWE", "äpf").inList);
        QVERIFY(!first("ALDI", "mehl").inList);
        QVERIFY(!first("ALDI", "äpf").inList);
    }

    void listAsText()
    {
        MarketList list;
        list.open = {{1, 2, false, "Milch", 1.29},
                     {2, 1, true, "Brot", 0},
                     {3, std::nullopt, false, "Äpfel 🍎", 0},
                     {4, 10, true, "Eier", 1234.5}};
        list.total = 99999; // the caption's total, ticked-off entries included
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(::listAsText("REWE", list, true, german),
                 QStringLiteral("REWE – Summe 12.347,58 €\n"
                                "! 1 × Brot\n"
                                "! 10 × Eier  1.234,50 €\n"
                                "2 × Milch  1,29 €\n"
                                "Äpfel 🍎\n"));
        QCOMPARE(::listAsText("REWE", list, false, german),
                 QStringLiteral("REWE\n! 1 × Brot\n! 10 × Eier\n2 × Milch\nÄpfel 🍎\n"));
        QCOMPARE(::listAsText("ALDI", MarketList {}, true, german),
                 QStringLiteral("ALDI – Summe 0,00 €\n(keine offenen Einträge)\n"));
    }
};

QTEST_GUILESS_MAIN(TestItemMemory)
#include "tst_itemmemory.moc"
