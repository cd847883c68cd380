// The lists' data layer on both stores, without a window: what each command reads and
// leaves in the store, for the edge cases the window cannot show.
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

#include <functional>

namespace {

// Every row of palist as "nr|menge|urgent|isdone|markt|bezeichnung|preis", by nr.
QStringList rows(Store &store)
{
    // SkipEmptyParts makes an empty table give an empty list instead of one empty string, and
    // drops the break after the last row.
    return palistDump(store).split(u'\n', Qt::SkipEmptyParts);
}

// Builds one expected line in the same field order as rows(). The price is passed as text, so each
// test writes it exactly as the dump prints it, e.g. "0.00" or "1.29".
QString row(qlonglong nr, int menge, int urgent, int isdone, const QString &markt,
            const QString &name, const QString &preis)
{
    // The three-string arg() fills %5 to %7 in one pass, so a '%' inside a market or article name
    // is not taken for a later placeholder. The numbers before it cannot contain one.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(nr)
        .arg(menge)
        .arg(urgent)
        .arg(isdone)
        .arg(markt, name, preis);
}

// The rows of one market as "bezeichnung|menge|urgent|isdone|preis"; or (inMarket false)
// the rows of every other market as they are.
QStringList marketRows(const QStringList &all, const QString &markt, bool inMarket = true)
{
    // Inside the market, nr and markt are dropped so the result can be compared however the
    // command renumbered the rows. Outside it, the lines stay whole, nr included, so any change to
    // another market shows.
    QStringList out;
    for (const QString &line : all) {
        const QStringList f = line.split(u'|');
        // Keeps a line when "is this market" equals inMarket. For example, "3|9|0|0|ALDI|Z|9.00"
        // with markt "REWE" and inMarket false gives false == false, so it is kept whole.
        if ((f[4] == markt) != inMarket)
            continue;
        out << (inMarket ? QStringList {f[5], f[1], f[2], f[3], f[6]}.join(u'|') : line);
    }
    return out;
}

// The open entries as "nr|menge|urgent|bezeichnung|preis", "-" for no quantity.
QStringList shown(const MarketList &list)
{
    // Only the entries read() returns as open, in the order it gives them. Ticked-off ones never
    // appear here.
    QStringList out;
    for (const Entry &e : list.open)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(e.nr)
                   .arg(e.menge ? QString::number(*e.menge) : QStringLiteral("-"))
                   .arg(int(e.urgent))
                   .arg(e.bezeichnung, QString::number(e.preis, 'f', 2));
    // A missing quantity prints as "-" so it can be told from 0. The price always has two
    // decimals: 1234.5 becomes "1234.50".
    return out;
}

// Only the article names of the open entries, in read() order, for tests where numbers and
// quantities do not matter.
QStringList names(const MarketList &list)
{
    QStringList out;
    for (const Entry &e : list.open)
        out << e.bezeichnung;
    return out;
}

} // namespace

// Each private slot is one test. A slot with a _data twin runs once per row of it, and rows filled
// by addStoreColumn start with false for the local store and true for the server. LAYER_FIXTURE(s)
// gives each run a store s.store and the list layer s.list on it.
class TestShoppingList : public QObject
{
    Q_OBJECT

    // REWE: A, B (marked), Z of ALDI between, H (ticked off), C, D; numbers 1 to 6.
    static void moveFixture(Store &store)
    {
        // seedEntry takes market, name, quantity, price, then urgent and isdone, as the named
        // arguments further down show. Numbers follow the order of these calls.
        seedEntry(store, "REWE", "A", 2, 1234.5);
        seedEntry(store, "REWE", "B", 1, 1.29, 1);
        // ALDI's Z takes number 3 between REWE's entries, so a move inside REWE must step over a
        // number of another market.
        seedEntry(store, "ALDI", "Z", 9, 9);
        // H, number 4, is ticked off: moves in REWE must leave it where it is.
        seedEntry(store, "REWE", "H", 7, 9.99, 0, 1);
        seedEntry(store, "REWE", "C", 3, 0);
        seedEntry(store, "REWE", "D", 4, 0.5);
    }

private Q_SLOTS:
    // Runs once per store.
    void readShowsOpenEntriesInStoredOrder_data() { addStoreRows(); }
    void readShowsOpenEntriesInStoredOrder()
    {
        LAYER_FIXTURE(s);
        seedEntry(s.store, "REWE", "Milch", 2, 1.5);
        seedEntry(s.store, "REWE", "Brot", 1, 3.0);
        // Ticked off, so read() leaves it out of the open entries but still counts it in the
        // total.
        seedEntry(s.store, "REWE", "Käse", 3, 2.0, 0, /*isdone=*/1);
        seedEntry(s.store, "REWE", "Salz", 1, 0);
        seedEntry(s.store, "REWE", "Wein", 1, 1234.5, /*urgent=*/1);
        seedEntry(s.store, "ALDI", "Reis", 5, 9.99);
        // As another program may leave them: no quantity; no flags and no price.
        s.store.execSQL("insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                        "values (7, NULL, 0, 0, 'REWE', 'Ohne Menge', 4)");
        s.store.execSQL("insert into palist (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                        "values (8, 2, NULL, NULL, 'REWE', 'Ohne Preis', NULL)");
        // Stored order is the order of the numbers, not of writing.
        s.store.execSQL("update palist set nr = 20 where nr = 1");

        const MarketList rewe = s.list.read("REWE");
        // Number 1 is gone (now 20), 3 is the ticked-off Käse and 6 is ALDI's. A NULL urgent reads
        // as 0 and a NULL price as 0.00. The total checked next is quantity times price over
        // REWE's rows: 1·3.0 + 3·2.0 + 1·1234.5 + 2·1.5, Salz and both NULL rows adding nothing.
        QCOMPARE(
            shown(rewe),
            QStringList({"2|1|0|Brot|3.00", "4|1|0|Salz|0.00", "5|1|1|Wein|1234.50",
                         "7|-|0|Ohne Menge|4.00", "8|2|0|Ohne Preis|0.00", "20|2|0|Milch|1.50"}));
        // The ticked-off Käse counts, no quantity counts as 0, ALDI's Reis not at all.
        QCOMPARE(rewe.total, 3.0 + 6.0 + 1234.5 + 3.0);

        QCOMPARE(shown(s.list.read("ALDI")), QStringList {"6|5|0|Reis|9.99"});
        // A market without rows gives an empty list and a zero total, not an error.
        const MarketList none = s.list.read("EDEKA");
        QVERIFY(none.open.empty());
        QCOMPARE(none.total, 0.0);
    }

    // A list holds its market's exact name on both stores, although the server's
    // collation takes "Bär", "bar" and "Bar " for "Bar". Every command on a market's list
    // matches it the same way.
    void marketNamesMatchExactly_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("command");
        // Seven commands times two stores give fourteen rows, named e.g. "server: sort".
        for (bool server : {false, true}) {
            for (const char *command : {"read", "empty", "removePrices", "unmarkAll",
                                        "deleteMarked", "restoreDone", "sort"})
                QTest::addRow("%s: %s", server ? "server" : "local", command)
                    << server << QString::fromLatin1(command);
        }
    }
    void marketNamesMatchExactly()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, command);
        // Marked and ticked off, so that every command has something to change.
        seedEntry(s.store, "Bar", "Milch", 1, 2.5, 1, 1);
        // Each look-alike differs only by umlaut, case, trailing blank or accent, and carries the
        // same flags and price as Bar's row.
        for (const char *other : {"Bär", "bar", "BAR", "Bar ", "Bàr"})
            seedEntry(s.store, other, "Brot", 1, 2.5, 1, 1);
        // Field 4 of a dump line is markt, and the test compares it in C++ code, so here "Bar "
        // and "bar" never equal "Bar" whatever the store's collation does.
        const auto split = [&](bool own) {
            QStringList out;
            for (const QString &r : rows(s.store)) {
                if ((r.section(u'|', 4, 4) == QLatin1String("Bar")) == own)
                    out << r;
            }
            return out;
        };
        const QStringList mine = split(true);
        const QStringList others = split(false);

        // For read, the total must be 1 × 2.5 from Bar's row alone. Had the five look-alikes
        // matched as well, it would be 6 × 2.5 = 15.0.
        const std::map<QString, std::function<void()>> commands {
            {"read", [&] { QCOMPARE(s.list.read("Bar").total, 2.5); }},
            {"empty", [&] { s.list.empty("Bar"); }},
            {"removePrices", [&] { s.list.removePrices("Bar"); }},
            {"unmarkAll", [&] { s.list.unmarkAll("Bar"); }},
            {"deleteMarked", [&] { s.list.deleteMarked("Bar"); }},
            {"restoreDone", [&] { s.list.restoreDone("Bar"); }},
            {"sort", [&] { QVERIFY(s.list.sort("Bar", SortOrder::Alphabetical)); }},
        };
        // at() throws std::out_of_range for a command name that is not in the map, so a new _data
        // row needs an entry here as well.
        commands.at(command)();
        // The look-alike rows, numbers included, must be untouched by every command.
        QCOMPARE(split(false), others);
        // Every other command must change Bar's own row (delete it, clear a flag or price, or
        // renumber it), which proves it found the exact name and did not just skip everything.
        if (command != QLatin1String("read"))
            QVERIFY(split(true) != mine);
    }

    void addStoresAnOpenEntryAndNumbersIt_data() { addStoreRows(); }
    void addStoresAnOpenEntryAndNumbersIt()
    {
        LAYER_FIXTURE(s);
        // Takes number 1 in another market, so REWE's first number is 2 and the numbering counts
        // across all markets.
        seedEntry(s.store, "ALDI", "X"); // nr 1, in another market
        QList<qlonglong> given;
        // The braces give quantity, name, price and the mark. A new entry is always stored with
        // isdone 0.
        given << s.list.add("REWE", {2, "Milch", 1.29, false})
              << s.list.add("REWE", {1, "Brot", 0, true});
        QCOMPARE(rows(s.store),
                 QStringList({row(1, 1, 0, 0, "ALDI", "X", "0.00"),
                              row(given[0], 2, 0, 0, "REWE", "Milch", "1.29"),
                              row(given[1], 1, 1, 0, "REWE", "Brot", "0.00")}));

        // After deleting the largest number the local file gives it again (largest + 1);
        // the server's auto-increment never does.
        s.list.remove(given[1]);
        // Number 3 was the largest and was just removed. The local store hands out 3 again, while
        // the server goes on with 4.
        given << s.list.add("REWE", {1, "C", 0, false});
        // Removes Milch (2). The largest left is now C's number, so D gets 4 locally and 5 on the
        // server.
        s.list.remove(given[0]);
        given << s.list.add("REWE", {1, "D", 0, false});
        QCOMPARE(given,
                 s.store.mysqlActive ? QList<qlonglong>({2, 3, 4, 5})
                                     : QList<qlonglong>({2, 3, 3, 4}));
        // Only C and D remain in REWE, in the order of their numbers.
        QCOMPARE(shown(s.list.read("REWE")),
                 QStringList({QStringLiteral("%1|1|0|C|0.00").arg(given[2]),
                              QStringLiteral("%1|1|0|D|0.00").arg(given[3])}));
    }

    void commandsOnOneEntry_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        // The target's full row after the command, without its nr. An empty value means the row is
        // gone.
        QTest::addColumn<QString>("after"); // the target's row without its nr; empty: gone
        for (bool server : {false, true}) {
            // Seed as in commandsOnOneEntry: 1 A, 2 B (marked and ticked off), 3 C, 4 D (marked),
            // 5 ALDI's X.
            const char *st = server ? "server" : "local";
            // The mark and done flag stay as they were.
            QTest::addRow("%s: change", st) << server << "change"
                                            << "D"
                                            << "5|1|0|REWE|Vollmilch|2.50";
            // A ticked-off entry is no longer in the list: a change meant for it is dropped.
            QTest::addRow("%s: change of a ticked-off entry", st) << server << "change"
                                                                  << "B"
                                                                  << "2|1|1|REWE|B|1.29";
            QTest::addRow("%s: remove", st) << server << "remove"
                                            << "B" << QString();
            // C was not marked, so only isdone changes, to 1.
            QTest::addRow("%s: tick off", st) << server << "tickOff"
                                              << "C"
                                              << "3|0|1|REWE|C|0.00";
            // B loses its mark but stays ticked off.
            QTest::addRow("%s: unmark", st) << server << "toggleMark"
                                            << "B"
                                            << "2|0|1|REWE|B|1.29";
            QTest::addRow("%s: mark", st) << server << "toggleMark"
                                          << "C"
                                          << "3|1|0|REWE|C|0.00";
            // Only the market changes: B keeps its number, both flags and its price.
            QTest::addRow("%s: to another market", st) << server << "moveToMarket"
                                                       << "B"
                                                       << "2|1|1|ALDI|B|1.29";
        }
    }
    void commandsOnOneEntry()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, after);
        seedEntry(s.store, "REWE", "A", 1, 0.5);
        // seedEntry returns the number it gave, used to pick the target.
        const qlonglong b = seedEntry(s.store, "REWE", "B", 2, 1.29, 1, 1);
        const qlonglong c = seedEntry(s.store, "REWE", "C", 3);
        const qlonglong d = seedEntry(s.store, "REWE", "D", 4, 0, 1);
        seedEntry(s.store, "ALDI", "X", 1, 0, 1);
        // Any target other than B or C means D.
        const qlonglong nr = target == "B" ? b : target == "C" ? c : d;
        QStringList expected = rows(s.store);

        const std::map<QString, std::function<void()>> commands {
            {"change", [&] { QCOMPARE(s.list.change(nr, "REWE", 5, "Vollmilch", 2.5), nr == d); }},
            {"remove", [&] { s.list.remove(nr); }},
            {"tickOff", [&] { s.list.tickOff(nr); }},
            {"toggleMark", [&] { s.list.toggleMark(nr); }},
            {"moveToMarket", [&] { s.list.moveToMarket(nr, "ALDI"); }},
        };
        commands.at(command)();

        // Works because the five seeded rows are numbers 1 to 5 and rows() lists them by nr, so
        // number n sits at index n − 1. For example, C (3) is at index 2.
        const qsizetype at = nr - 1;
        if (after.isEmpty())
            expected.removeAt(at);
        else
            expected[at] = QString::number(nr) + u'|' + after;
        QCOMPARE(rows(s.store), expected);
    }

    void moveWithinList_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // REWE's rows by nr: 1 A, 2 B, 4 H, 5 C, 6 D.
        QTest::addColumn<QStringList>("rewe"); // by nr, the ticked-off H included
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            // D's contents go to B's place (2), B and C shift down one open place each (to 5 and
            // 6), and H stays at 4 because it is ticked off.
            QTest::addRow("%s: D up to B", st)
                << server << "D"
                << "B"
                << QStringList {"A|2|0|0|1234.50", "D|4|0|0|0.50", "H|7|0|1|9.99", "B|1|1|0|1.29",
                                "C|3|0|0|0.00"};
            // A goes to C's place (5), B and C shift up (to 1 and 2), H keeps 4 and D keeps 6.
            QTest::addRow("%s: A down to C", st)
                << server << "A"
                << "C"
                << QStringList {"B|1|1|0|1.29", "C|3|0|0|0.00", "H|7|0|1|9.99", "A|2|0|0|1234.50",
                                "D|4|0|0|0.50"};
        }
    }
    void moveWithinList()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rewe);
        moveFixture(s.store);
        const QStringList before = rows(s.store);
        // The numbers moveFixture gives. H is 4 and ALDI's Z is 3.
        const QMap<QString, qlonglong> nr {{"A", 1}, {"B", 2}, {"C", 5}, {"D", 6}};

        // moveWithinList takes the numbers of the moving entry and of the one whose place it
        // takes, and reports true when it moved.
        QVERIFY(s.list.moveWithinList("REWE", nr[from], nr[to]));

        const QStringList after = rows(s.store);
        QCOMPARE(marketRows(after, "REWE"), rewe);
        // The numbers stay where they were; the contents moved.
        QCOMPARE(column(s.store, "select nr from palist where markt = 'REWE' order by nr"),
                 QStringList({"1", "2", "4", "5", "6"}));
        // ALDI's Z must keep both its contents and its number 3.
        QCOMPARE(marketRows(after, "REWE", false), marketRows(before, "REWE", false));
    }

    void moveWithinListRefused_data()
    {
        addStoreColumn();
        QTest::addColumn<qlonglong>("from");
        QTest::addColumn<qlonglong>("to");
        QTest::addColumn<qlonglong>("removed"); // deleted before the move; 0: none
        // Numbers as in moveFixture: 1 A, 2 B, 3 ALDI's Z, 4 H ticked off, 6 D.
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            // Each row must make moveWithinList return false and leave the table exactly as it
            // was.
            QTest::addRow("%s: onto itself", st) << server << 2LL << 2LL << 0LL;
            // Target A (1) is removed first, so only its number remains.
            QTest::addRow("%s: target deleted meanwhile", st) << server << 6LL << 1LL << 1LL;
            QTest::addRow("%s: source deleted meanwhile", st) << server << 6LL << 1LL << 6LL;
            // Target H (4) is ticked off.
            QTest::addRow("%s: ticked-off target", st) << server << 6LL << 4LL << 0LL;
            QTest::addRow("%s: ticked-off source", st) << server << 4LL << 1LL << 0LL;
            // Target 3 is ALDI's Z, not a REWE entry.
            QTest::addRow("%s: entry of another market", st) << server << 6LL << 3LL << 0LL;
        }
    }
    void moveWithinListRefused()
    {
        LAYER_FIXTURE(s);
        QFETCH(qlonglong, from);
        QFETCH(qlonglong, to);
        QFETCH(qlonglong, removed);
        moveFixture(s.store);
        // Zero means nothing is removed before the move.
        if (removed)
            s.list.remove(removed);
        // The whole dump, numbers and every market included, so any partial write would show.
        const QString before = palistDump(s.store);
        QVERIFY(!s.list.moveWithinList("REWE", from, to));
        QCOMPARE(palistDump(s.store), before);
    }

    void sort_data()
    {
        addStoreColumn();
        QTest::addColumn<bool>("markedFirst");
        QTest::addColumn<QStringList>("rewe");
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            // Brot was ticked off and comes back open (isdone 0). The quote in Apfel's name goes
            // through the copy unchanged.
            QTest::addRow("%s: alphabetical", st)
                << server << false
                << QStringList {"Apfel aus 'Tirol'|1|1|0|0.99", "Brot|3|0|0|1.29",
                                "Eier|6|0|0|0.00", "Milch|1|1|0|0.00", "Zucker|2|0|0|1234.50"};
            // The marked Apfel and Milch come first, alphabetically, then the unmarked ones,
            // alphabetically.
            QTest::addRow("%s: marked first", st)
                << server << true
                << QStringList {"Apfel aus 'Tirol'|1|1|0|0.99", "Milch|1|1|0|0.00",
                                "Brot|3|0|0|1.29", "Eier|6|0|0|0.00", "Zucker|2|0|0|1234.50"};
        }
    }
    void sort()
    {
        LAYER_FIXTURE(s);
        QFETCH(bool, markedFirst);
        QFETCH(QStringList, rewe);
        // Numbers: 1 Kaffee (ALDI), 2 Zucker, 3 Milch, 4 Brot, 5 Apfel, 6 Eier, 7 Reis (ALDI).
        seedEntry(s.store, "ALDI", "Kaffee", 1, 0, 1);
        seedEntry(s.store, "REWE", "Zucker", 2, 1234.5);
        seedEntry(s.store, "REWE", "Milch", 1, 0, 1);
        seedEntry(s.store, "REWE", "Brot", 3, 1.29, 0, /*isdone=*/1);
        seedEntry(s.store, "REWE", "Apfel aus 'Tirol'", 1, 0.99, 1);
        seedEntry(s.store, "REWE", "Eier", 6, 0);
        seedEntry(s.store, "ALDI", "Reis", 5, 2); // the largest number is another market's
        // Despite its name, this holds every row that is not REWE's, numbers included.
        const QStringList aldi = marketRows(rows(s.store), "REWE", false);

        QVERIFY(
            s.list.sort("REWE", markedFirst ? SortOrder::MarkedFirst : SortOrder::Alphabetical));

        const QStringList after = rows(s.store);
        // Every entry open again, new numbers behind the largest one in sorted order.
        QCOMPARE(marketRows(after, "REWE"), rewe);
        // The five REWE rows come back as new numbers after the table's largest, 7, so 8 to 12 in
        // sorted order, and 2 to 6 are gone.
        QCOMPARE(column(s.store, "select nr from palist where markt = 'REWE' order by nr"),
                 QStringList({"8", "9", "10", "11", "12"}));
        // Both ALDI rows keep their numbers 1 and 7 and their contents.
        QCOMPARE(marketRows(after, "REWE", false), aldi);
    }

    // An entry whose market differs from the chosen one by case or blanks is never lost
    // or taken over: the sort reads only the chosen market's exact name, on both stores.
    void sortKeepsEntriesOfSimilarMarkets_data() { addStoreRows(); }
    void sortKeepsEntriesOfSimilarMarkets()
    {
        LAYER_FIXTURE(s);
        // Number 1 is REWE's B and number 2 is "rewe "'s A.
        seedEntry(s.store, "REWE", "B");
        seedEntry(s.store, "rewe ", "A");
        QVERIFY(s.list.sort("REWE", SortOrder::Alphabetical));
        // Only REWE's B is rewritten, after the largest number 2, so it becomes 3. "rewe " keeps A
        // at 2.
        QCOMPARE(rows(s.store),
                 QStringList({row(2, 1, 0, 0, "rewe ", "A", "0.00"),
                              row(3, 1, 0, 0, "REWE", "B", "0.00")}));
    }

    // An entry of the market written while the sort runs (here by a trigger, standing in
    // for another program) is not among those it read, so the sort must not delete it.
    // Local only: the server does not let a trigger write the table that fired it.
    void sortKeepsEntriesWrittenWhileItRuns()
    {
        // A plain fixture without a _data row, so this runs on the local store only.
        StoreFixture s;
        seedEntry(s.store, "REWE", "B");
        seedEntry(s.store, "REWE", "A");
        // The sort copies A to 3 and B to 4. Inserting B's copy inserts "neu" at 1004 in REWE
        // before the originals 1 and 2 are deleted.
        s.store.execSQL("create trigger palunka_meanwhile after insert on palist when "
                        "NEW.bezeichnung = 'B' and NEW.nr > 2 begin insert into palist "
                        "(nr,menge,urgent,isdone,markt,bezeichnung,preis) values "
                        "(NEW.nr + 1000, 1, 0, 0, 'REWE', 'neu', 0); end");
        QVERIFY(s.list.sort("REWE", SortOrder::Alphabetical));
        // A and B once each plus "neu": the sort deleted only the two rows it had read.
        QCOMPARE(names(s.list.read("REWE")), QStringList({"A", "B", "neu"}));
    }

    void sortOfAnEmptyListChangesNothing_data() { addStoreRows(); }
    void sortOfAnEmptyListChangesNothing()
    {
        LAYER_FIXTURE(s);
        seedEntry(s.store, "ALDI", "Z");
        // With no REWE entry, sort returns false for either order.
        for (SortOrder order : {SortOrder::Alphabetical, SortOrder::MarkedFirst})
            QVERIFY(!s.list.sort("REWE", order));
        // ALDI's row is untouched, number included.
        QCOMPARE(rows(s.store), QStringList {row(1, 1, 0, 0, "ALDI", "Z", "0.00")});
    }

    void commandsOnOneMarket_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("rewe");
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            // Deletes every REWE row, ticked off or not.
            QTest::addRow("%s: empty", st) << server << "empty" << QStringList();
            // Prices become 0 on every REWE row, and flags stay.
            QTest::addRow("%s: remove prices", st)
                << server << "removePrices"
                << QStringList {"A|1|1|0|0.00", "B|1|0|0|0.00", "C|1|1|1|0.00", "D|1|0|1|0.00"};
            // Marks every REWE row, the ticked-off C and D too, leaving isdone as it was.
            QTest::addRow("%s: mark all", st)
                << server << "markAll"
                << QStringList {"A|1|1|0|1.50", "B|1|1|0|0.99", "C|1|1|1|2.00", "D|1|1|1|3.00"};
            QTest::addRow("%s: unmark all", st)
                << server << "unmarkAll"
                << QStringList {"A|1|0|0|1.50", "B|1|0|0|0.99", "C|1|0|1|2.00", "D|1|0|1|3.00"};
            // A and C are marked, and both go although C is also ticked off.
            QTest::addRow("%s: delete marked", st)
                << server << "deleteMarked" << QStringList {"B|1|0|0|0.99", "D|1|0|1|3.00"};
            // Every REWE row is open again, and the marks stay.
            QTest::addRow("%s: restore done", st)
                << server << "restoreDone"
                << QStringList {"A|1|1|0|1.50", "B|1|0|0|0.99", "C|1|1|0|2.00", "D|1|0|0|3.00"};
        }
    }
    void commandsOnOneMarket()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, command);
        QFETCH(QStringList, rewe);
        // Ticked-off entries are part of the market as much as open ones.
        seedEntry(s.store, "REWE", "A", 1, 1.5, 1);
        seedEntry(s.store, "ALDI", "X", 1, 4, 1, 1);
        seedEntry(s.store, "REWE", "B", 1, 0.99);
        seedEntry(s.store, "REWE", "C", 1, 2, 1, 1);
        seedEntry(s.store, "ALDI", "Y", 1, 5);
        seedEntry(s.store, "REWE", "D", 1, 3, 0, 1);
        // ALDI's X and Y, whose both flags and prices a command on REWE must not touch.
        const QStringList others = marketRows(rows(s.store), "REWE", false);

        const std::map<QString, std::function<void(const QString &)>> commands {
            {"empty", [&](const QString &m) { s.list.empty(m); }},
            {"removePrices", [&](const QString &m) { s.list.removePrices(m); }},
            {"markAll", [&](const QString &m) { s.list.markAll(m); }},
            {"unmarkAll", [&](const QString &m) { s.list.unmarkAll(m); }},
            {"deleteMarked", [&](const QString &m) { s.list.deleteMarked(m); }},
            {"restoreDone", [&](const QString &m) { s.list.restoreDone(m); }},
        };
        // Each command gets the market name and returns nothing checked here.
        commands.at(command)("REWE");

        const QStringList after = rows(s.store);
        QCOMPARE(marketRows(after, "REWE"), rewe);
        QCOMPARE(marketRows(after, "REWE", false), others);
    }

    // Deliberately across all markets: the marked entries of every list go along, the
    // target's own marked ones are unmarked, ticked-off ones stay ticked off.
    void moveMarkedTakesEveryMarketsMarkedEntries_data() { addStoreRows(); }
    void moveMarkedTakesEveryMarketsMarkedEntries()
    {
        LAYER_FIXTURE(s);
        // Marked, so it goes along with the others.
        seedEntry(s.store, "REWE", "A", 1, 0, 1);
        seedEntry(s.store, "REWE", "B");
        // Marked and ticked off: it moves and is unmarked but stays ticked off.
        seedEntry(s.store, "REWE", "C", 2, 1.5, 1, 1);
        seedEntry(s.store, "ALDI", "X", 1, 0, 1);
        seedEntry(s.store, "ALDI", "Y");
        // EDEKA's own marked entry stays in EDEKA and loses its mark.
        seedEntry(s.store, "EDEKA", "E", 1, 0, 1);
        // Every row keeps its number, so the expected rows stay in seed order 1 to 6.
        s.list.moveMarked("EDEKA");
        QCOMPARE(
            rows(s.store),
            QStringList(
                {row(1, 1, 0, 0, "EDEKA", "A", "0.00"), row(2, 1, 0, 0, "REWE", "B", "0.00"),
                 row(3, 2, 0, 1, "EDEKA", "C", "1.50"), row(4, 1, 0, 0, "EDEKA", "X", "0.00"),
                 row(5, 1, 0, 0, "ALDI", "Y", "0.00"), row(6, 1, 0, 0, "EDEKA", "E", "0.00")}));
    }

    void textsRoundTrip_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("artikel");
        QTest::addColumn<QString>("markt");
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            QTest::addRow("%s: quotes", st)
                << server << QString("Mama's \"Kuchen\"") << QString("Bäcker's \"Eck\"");
            QTest::addRow("%s: backslashes", st)
                << server << QString("C:\\Temp\\") << QString("Markt \\");
            // Quotes, backslash and comment dashes in both the article and the market name must
            // come back as written.
            QTest::addRow("%s: text that would end the statement", st)
                << server << QString("\\'; drop table palist; --") << QString("\\'); --");
            QTest::addRow("%s: umlauts and emoji", st)
                << server << QString("Äpfel für 😀") << QString("Größe ☕");
            // 50 and 30 characters, all outside ASCII.
            QTest::addRow("%s: longest names", st)
                << server << QString(50, QChar(u'ä')) << QString(30, QChar(u'ß'));
        }
    }
    void textsRoundTrip()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, artikel);
        QFETCH(QString, markt);
        // Same length as artikel but with a first character no test row uses.
        const QString other = u'!' + artikel.mid(1); // as long, so it fits as well
        // The new entry is open and takes the first number, so a < b.
        const qlonglong a = s.list.add(markt, {1, artikel, 0, false});
        const qlonglong b = s.list.add("ALDI", {2, "B", 0, false});
        // The second text reaches the market through moveToMarket and change, not add.
        s.list.moveToMarket(b, markt);
        // change returns true here because b is open.
        QVERIFY(s.list.change(b, markt, 2, other, 1.5));
        // Both names come back from read() in number order, a first.
        QCOMPARE(names(s.list.read(markt)), QStringList({artikel, other}));

        // The commands that copy texts inside the store keep them too.
        QVERIFY(s.list.moveWithinList(markt, b, a));
        QVERIFY(s.list.sort(markt, SortOrder::Alphabetical));
        QStringList stored = names(s.list.read(markt));
        // Sorted in C++ by code point, where '!' comes before every first character used here, so
        // the check does not depend on the store's collation.
        stored.sort();
        QCOMPARE(stored, QStringList({other, artikel}));
        // ALDI is gone after the move, and the market name survived every copy.
        QCOMPARE(column(s.store, "select distinct markt from palist"), QStringList {markt});
    }

    // A command that the store refuses late in a long list leaves every row as it was, and
    // runs once the store takes it again.
    void refusedCommandChangesNothing_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("command");
        for (bool server : {false, true}) {
            const char *st = server ? "server" : "local";
            // Each command runs over 1200 rows, and a trigger refuses one row near the end.
            QTest::addRow("%s: move within the list", st) << server << "moveWithinList";
            QTest::addRow("%s: sort, copy refused", st) << server << "sortCopy";
            QTest::addRow("%s: sort, delete refused", st) << server << "sortDelete";
            QTest::addRow("%s: move marked", st) << server << "moveMarked";
        }
    }
    void refusedCommandChangesNothing()
    {
        LAYER_FIXTURE(s);
        QFETCH(QString, command);
        // More rows than one statement writes; the refused one comes late.
        addManyEntries(s.store, "REWE", 1, 1200);
        // One ticked-off row, so each command has ticked-off rows to step over.
        s.store.execSQL("update palist set isdone = 1 where nr = 7");
        // Two marked rows for MarkedFirst and for moveMarked to act on.
        s.store.execSQL("update palist set urgent = 1 where nr in (3, 1150)");
        std::function<void()> run;
        if (command == "moveWithinList") {
            // The move from 1150 to 1 rewrites the contents of each open row in between. The
            // refused update is the one that changes row 1150's name.
            rejectOn(s.store, "palist", "update",
                     "NEW.nr = 1150 and NEW.bezeichnung <> OLD.bezeichnung");
            run = [&] { QVERIFY(s.list.moveWithinList("REWE", 1150, 1)); };
        } else if (command == "sortCopy") {
            // Refuses the sort's insert of the copy of that article.
            rejectOn(s.store, "palist", "insert", "NEW.bezeichnung = 'Artikel 01150'");
            run = [&] { QVERIFY(s.list.sort("REWE", SortOrder::MarkedFirst)); };
        } else if (command == "sortDelete") {
            // The copies are all written, and the store refuses removing the original row of that
            // article.
            rejectOn(s.store, "palist", "delete", "OLD.bezeichnung = 'Artikel 01150'");
            run = [&] { QVERIFY(s.list.sort("REWE", SortOrder::MarkedFirst)); };
        } else {
            // moveMarked updates rows 3 and 1150, and the store refuses the second.
            rejectOn(s.store, "palist", "update", "NEW.bezeichnung = 'Artikel 01150'");
            run = [&] { s.list.moveMarked("ALDI"); };
        }
        const QString before = palistDump(s.store);

        // The command must end in a StoreError whose text holds the store's refusal.
        try {
            run();
            // Reached only when nothing threw.
            QFAIL("the store did not refuse");
        } catch (const StoreError &e) {
            QVERIFY2(e.text().contains("abgelehnt"), qPrintable(e.text()));
        }
        // Nothing the command wrote before the refused row may remain, not even the rows it
        // handled first.
        QCOMPARE(palistDump(s.store), before);

        // The name the trigger from rejectOn has, so the same command can run unopposed.
        s.store.execSQL("drop trigger palunka_reject");
        // A second run succeeds on the unchanged table.
        run();
        QVERIFY(palistDump(s.store) != before);
        // Still exactly 1200 rows: the sorts deleted each original they copied, and no row was
        // lost or doubled.
        QCOMPARE(column(s.store, "select count(*) from palist"), QStringList {"1200"});
    }
};

// Builds a main without a GUI application that runs every private slot of the class.
QTEST_GUILESS_MAIN(TestShoppingList)
#include "tst_shoppinglist.moc"
