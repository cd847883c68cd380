// The markets on both stores, without a window: numbering, renaming and deleting with the
// entries, moving, the default markets, failures that must leave everything as it was,
// and names that must reach the store unchanged.
#include "globals.h"
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

namespace {

// The markets as "nr name", so one comparison shows numbers and names together.
QStringList listed(Markets &markets)
{
    QStringList out;
    for (const Market &m : markets.all())
        out << QString::number(m.nr) + u' ' + m.name;
    return out;
}

// The market numbered nr as the store holds it now, as a window would show it.
Market shown(Markets &markets, qlonglong nr)
{
    for (const Market &m : markets.all()) {
        if (m.nr == nr)
            return m;
    }
    return {nr, QString()};
}

QStringList entryMarkets(Store &store)
{
    return column(store, QStringLiteral("select markt from palist order by nr"));
}

} // namespace

class TestMarketsData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allInNumberOrder_data() { addStoreRows(); }
    void allInNumberOrder()
    {
        LAYER_FIXTURE(s);
        QVERIFY(s.markets.all().empty());
        // Names against the order of the numbers: left to itself, the server reads them
        // through its name index, alphabetically.
        const QList<std::pair<int, QString>> rows = {{7, "A"}, {2, "Z"}, {4, "M"}};
        for (const auto &[nr, name] : rows)
            s.store.execSQL(QStringLiteral("insert into markt (nr,name) values (?, ?)"),
                            {nr, name});
        QCOMPARE(listed(s.markets), QStringList({"2 Z", "4 M", "7 A"}));
    }

    void addNumbersAfterTheLargest_data() { addStoreRows(); }
    void addNumbersAfterTheLargest()
    {
        LAYER_FIXTURE(s);
        QCOMPARE(s.markets.add(QStringLiteral("A")), 1);
        seedMarkets(s.store, {"B", "C"});

        // After a gap, the count + 1 (3) is taken already.
        s.markets.removeWithEntries(shown(s.markets, 2));
        QCOMPARE(s.markets.add(QStringLiteral("D")), 4);
        QCOMPARE(listed(s.markets), QStringList({"1 A", "3 C", "4 D"}));

        // The largest number deleted: the local file gives it again, the server's counter
        // goes on.
        s.markets.removeWithEntries(shown(s.markets, 4));
        const qlonglong nr = s.markets.add(QStringLiteral("E"));
        QCOMPARE(nr, s.store.mysqlActive ? 5 : 4);
        QCOMPARE(listed(s.markets), QStringList({"1 A", "3 C", QString::number(nr) + " E"}));
    }

    // Entries belong to a market when stored under its exact name, or under the same name
    // in another a-to-z case or with surrounding blanks; never to a market whose name only
    // the server's collation takes for the same (accents, non-a-to-z case).
    void entriesGoWithTheirMarketOnly_data()
    {
        addStoreColumn();
        QTest::addColumn<bool>("remove");
        for (bool server : {false, true}) {
            for (bool remove : {false, true})
                QTest::addRow("%s: %s", server ? "server" : "local",
                              remove ? "removeWithEntries" : "rename")
                    << server << remove;
        }
    }
    void entriesGoWithTheirMarketOnly()
    {
        QFETCH(bool, remove);
        LAYER_FIXTURE(s);
        const QStringList markets
            = {"Netto", "Nettomarkt", "Müller", "Muller", "MÜLLER", " Edeka "};
        seedMarkets(s.store, markets);
        // Each entry's stored market name and the market it belongs to (none: an orphan).
        const QList<std::pair<QString, QString>> entries = {
            {"Netto", "Netto"},    {"NETTO", "Netto"},           {"nEtTo", "Netto"},
            {"  Netto ", "Netto"}, {"Nettomarkt", "Nettomarkt"}, {"Net to", ""},
            {"Müller", "Müller"},  {"müller", "Müller"},         {" MüLLER ", "Müller"},
            {"Muller", "Muller"},  {"MÜLLER", "MÜLLER"},         {"Mueller", ""},
            {"Edeka", " Edeka "},  {"EDEKA  ", " Edeka "},       {" Edeka ", " Edeka "},
        };
        for (const auto &[markt, market] : entries)
            seedEntry(s.store, markt, QStringLiteral("Milch"));

        // What the store should hold, by position; a null text is gone.
        QStringList expectedMarkets, expectedEntries;
        for (qsizetype i = 0; i < markets.size(); ++i)
            expectedMarkets << QString::number(i + 1) + u' ' + markets[i];
        for (const auto &[markt, market] : entries)
            expectedEntries << markt;
        const auto present = [](QStringList texts) {
            texts.removeAll(QString());
            return texts;
        };

        for (const QString &market : QStringList({"Netto", "Müller", " Edeka "})) {
            const qsizetype index = markets.indexOf(market);
            const QString newName = QStringLiteral("Neu ") + QString::number(index + 1);
            if (remove) {
                s.markets.removeWithEntries(shown(s.markets, index + 1));
                expectedMarkets[index] = QString();
            } else {
                s.markets.rename(shown(s.markets, index + 1), newName);
                expectedMarkets[index] = QString::number(index + 1) + u' ' + newName;
            }
            for (qsizetype e = 0; e < entries.size(); ++e) {
                if (entries[e].second == market)
                    expectedEntries[e] = remove ? QString() : newName;
            }
            QCOMPARE(listed(s.markets), present(expectedMarkets));
            QCOMPARE(entryMarkets(s.store), present(expectedEntries));
        }
    }

    // More entries than one statement takes: every one of them goes along.
    void manyEntriesGoAlong_data() { addStoreRows(); }
    void manyEntriesGoAlong()
    {
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"REWE", "ALDI"});
        addManyEntries(s.store, "REWE", 1, 1200);
        addManyEntries(s.store, "rewe ", 1201, 300);
        addManyEntries(s.store, "ALDI", 1501, 2);
        const QString count = QStringLiteral("select count(*) from palist where markt = ");

        s.markets.rename(shown(s.markets, 1), QStringLiteral("Rewe City"));
        QCOMPARE(column(s.store, count + "'Rewe City'"), QStringList({"1500"}));
        QCOMPARE(column(s.store, count + "'ALDI'"), QStringList({"2"}));

        s.markets.removeWithEntries(shown(s.markets, 1));
        QCOMPARE(column(s.store, QStringLiteral("select markt from palist")),
                 QStringList({"ALDI", "ALDI"}));
    }

    // A market the caller still shows but that is gone from the store, or renamed there
    // meanwhile: nothing happens.
    void goneMarketChangesNothing_data() { addStoreRows(); }
    void goneMarketChangesNothing()
    {
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"A", "B", "C"});
        seedEntry(s.store, "A", "Milch");
        seedEntry(s.store, "C", "Brot");
        s.markets.removeWithEntries(shown(s.markets, 2));
        seedEntry(s.store, "B", "Käse"); // stored by someone else after the delete
        const QStringList markets = listed(s.markets);
        const QString entries = palistDump(s.store);

        const Market gone {2, "B"};
        const QString lastStep = s.store.history.last().text; // the delete
        QVERIFY(!s.markets.rename(gone, QStringLiteral("Neu")));
        QVERIFY(!s.markets.removeWithEntries(gone));
        QVERIFY(!s.markets.move(gone, shown(s.markets, 1)));
        QVERIFY(!s.markets.move(shown(s.markets, 1), gone));
        QCOMPARE(listed(s.markets), markets);
        QCOMPARE(palistDump(s.store), entries);

        // Another program renamed C: the number alone no longer names the market.
        s.store.execSQL(QStringLiteral("update markt set name = 'C2' where nr = 3"));
        const Market stale {3, "C"};
        QVERIFY(!s.markets.rename(stale, QStringLiteral("Neu")));
        QVERIFY(!s.markets.removeWithEntries(stale));
        QVERIFY(!s.markets.move(stale, shown(s.markets, 1)));
        QCOMPARE(listed(s.markets), QStringList({"1 A", "3 C2"}));
        QCOMPARE(palistDump(s.store), entries);
        // Refused commands leave no step for undo to stumble on.
        QCOMPARE(s.store.history.last().text, lastStep);
    }

    void moveKeepsNumbersAndShiftsNames_data() { addStoreRows(); }
    void moveKeepsNumbersAndShiftsNames()
    {
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"A", "B", "C", "X", "D", "E", "F"});
        s.markets.removeWithEntries(shown(s.markets, 4)); // numbers with a gap: 1 2 3 5 6 7
        seedEntry(s.store, "B", "Milch");
        seedEntry(s.store, "E", "Brot");
        const QString entries = palistDump(s.store);

        QVERIFY(s.markets.move(shown(s.markets, 6), shown(s.markets, 2))); // up
        QCOMPARE(listed(s.markets), QStringList({"1 A", "2 E", "3 B", "5 C", "6 D", "7 F"}));
        QVERIFY(s.markets.move(shown(s.markets, 1), shown(s.markets, 7))); // down, first to last
        QCOMPARE(listed(s.markets), QStringList({"1 E", "2 B", "3 C", "5 D", "6 F", "7 A"}));
        QVERIFY(s.markets.move(shown(s.markets, 3), shown(s.markets, 3)));
        QCOMPARE(listed(s.markets), QStringList({"1 E", "2 B", "3 C", "5 D", "6 F", "7 A"}));
        // The entries stay under their names, so they follow the names' new places.
        QCOMPARE(palistDump(s.store), entries);
    }

    void setDefaultsGivesTheNineDefaultMarkets_data() { addStoreRows(); }
    void setDefaultsGivesTheNineDefaultMarkets()
    {
        LAYER_FIXTURE(s);
        QStringList old;
        for (int i = 1; i <= 12; ++i)
            old << QStringLiteral("Alt %1").arg(i);
        seedMarkets(s.store, old);
        s.markets.removeWithEntries(shown(s.markets, 5));
        seedEntry(s.store, "Alt 3", "Brot");
        seedEntry(s.store, "REWE", "Milch", 2, 1.5);
        const QString entries = palistDump(s.store);
        const QStringList defaults
            = {"1 res.", "2 REWE",     "3 ALDI",       "4 EDEKA",   "5 Netto",
               "6 LIDL", "7 Rossmann", "8 Profi Kiel", "9 Philipps"};

        s.markets.setDefaults();
        QCOMPARE(listed(s.markets), defaults);
        QCOMPARE(palistDump(s.store), entries);
        // Numbering goes on after the defaults, not after the markets they replaced.
        QCOMPARE(s.markets.add(QStringLiteral("Famila")), 10);

        s.markets.setDefaults();
        QCOMPARE(listed(s.markets), defaults);
        QCOMPARE(palistDump(s.store), entries);
    }

    // Each of these commands is one transaction: a statement the store rejects undoes the
    // ones before it.
    void failureLeavesEverythingAsItWas_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("operation");
        for (bool server : {false, true}) {
            const char *store = server ? "server" : "local";
            QTest::addRow("%s: rename, entries refused after the market", store)
                << server << "rename";
            QTest::addRow("%s: delete, market refused after the entries", store)
                << server << "delete";
            QTest::addRow("%s: move, last name refused", store) << server << "move";
        }
    }
    void failureLeavesEverythingAsItWas()
    {
        QFETCH(QString, operation);
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"A", "B", "C", "D", "E"});
        seedEntry(s.store, "B", "Milch");
        seedEntry(s.store, "b", "Käse");
        seedEntry(s.store, "D", "Brot");
        const QStringList markets = listed(s.markets);
        const QString entries = palistDump(s.store);

        if (operation == "rename") {
            rejectOn(s.store, "palist", "update", "OLD.bezeichnung = 'Käse'");
            QVERIFY_THROWS_EXCEPTION(StoreError,
                                     s.markets.rename(shown(s.markets, 2), QStringLiteral("Neu")));
        } else if (operation == "delete") {
            rejectOn(s.store, "markt", "delete", "1 = 1");
            QVERIFY_THROWS_EXCEPTION(StoreError, s.markets.removeWithEntries(shown(s.markets, 2)));
        } else {
            rejectOn(s.store, "markt", "update", "NEW.nr = 5");
            QVERIFY_THROWS_EXCEPTION(StoreError,
                                     s.markets.move(shown(s.markets, 5), shown(s.markets, 1)));
        }
        QCOMPARE(listed(s.markets), markets);
        QCOMPARE(palistDump(s.store), entries);
    }

    // Values are bound, never part of the statement's text: every name reaches both stores
    // as typed, and finds its entries again.
    void namesRoundTrip_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("name");
        const QList<std::pair<const char *, QString>> names = {
            {"quotes", QStringLiteral("Bäcker's \"Eck\" ''")},
            {"backslashes", QStringLiteral("C:\\Laden\\")},
            {"backslash before quote", QStringLiteral("Laden\\'")},
            {"umlauts", QStringLiteral("Müller & Söhne ÄÖÜß")},
            {"emoji", QStringLiteral("Obst 🍎🥕")},
            {"30 characters with emoji", QStringLiteral("🛒") + QString(29, u'x')},
            {"statement text", QStringLiteral("x'); delete from markt; --")},
            {"blanks around", QStringLiteral("  Netto  ")},
        };
        for (bool server : {false, true}) {
            for (const auto &[tag, name] : names)
                QTest::addRow("%s: %s", server ? "server" : "local", tag) << server << name;
        }
    }
    void namesRoundTrip()
    {
        QFETCH(QString, name);
        LAYER_FIXTURE(s);
        seedMarkets(s.store, {"REWE"});
        seedEntry(s.store, "REWE", "Brot");
        const qlonglong nr = s.markets.add(name);
        QCOMPARE(listed(s.markets), QStringList({"1 REWE", QString::number(nr) + u' ' + name}));
        seedEntry(s.store, name, "Milch");

        // Renamed away and back: the entry goes along both times.
        s.markets.rename(shown(s.markets, nr), QStringLiteral("Umbenannt"));
        QCOMPARE(entryMarkets(s.store), QStringList({"REWE", "Umbenannt"}));
        s.markets.rename(shown(s.markets, nr), name);
        QCOMPARE(listed(s.markets), QStringList({"1 REWE", QString::number(nr) + u' ' + name}));
        QCOMPARE(entryMarkets(s.store), QStringList({"REWE", name}));

        s.markets.removeWithEntries(shown(s.markets, nr));
        QCOMPARE(listed(s.markets), QStringList({"1 REWE"}));
        QCOMPARE(entryMarkets(s.store), QStringList({"REWE"}));
    }
};

QTEST_MAIN(TestMarketsData)
#include "tst_marketsdata.moc"
