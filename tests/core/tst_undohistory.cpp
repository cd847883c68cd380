// Taking back and doing again every command of the data layer, on both stores, without a
// window: the data after an undo equals the data before the command to the last byte.
#include "globals.h"
#include "inifile.h"
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

#include <functional>
#include <map>

namespace {

// Every row of both tables, every value as the store hands it over (prices to the last
// digit), missing values marked.
QStringList everything(Store &store)
{
    QStringList out;
    for (const auto &[sql, columns] :
         {std::pair {QStringLiteral("select nr, menge, urgent, isdone, markt, bezeichnung, preis "
                                    "from palist order by nr"),
                     7},
          std::pair {QStringLiteral("select nr, name from markt order by nr"), 2}}) {
        for (ResultSet rs = store.openSQL(sql); !rs.eof(); rs.next()) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                const QVariant v = rs.value(c);
                row << (v.isNull() ? QStringLiteral("NULL")
                            : v.typeId() == QMetaType::Double
                            ? QString::number(v.toDouble(), 'g', 17)
                            : v.toString());
            }
            out << row.join(u'|');
        }
    }
    return out;
}

const QString awkward = QStringLiteral("Käse 'alt' \\ 😀");

// Two markets with entries of every kind: marked, ticked off, missing flags, a price of
// 1234.5, an awkward name, and an entry of a market with a similar name.
void seed(Store &store)
{
    seedMarkets(store, {"REWE", "ALDI", "Rewe"});
    seedEntry(store, "REWE", "Milch", 2, 1.29);
    seedEntry(store, "REWE", awkward, 1, 1234.5, 1);
    seedEntry(store, "REWE", "Brot", 3, 0, 0, 1);
    seedEntry(store, "REWE", "Apfel", 1, 0.5, 1);
    seedEntry(store, "ALDI", "Eier", 6, 0.25, 1);
    seedEntry(store, "Rewe", "Saft", 1, 1.99);
    store.execSQL("update palist set urgent = null, isdone = null where bezeichnung = 'Milch'");
}

using Command = std::function<void(StoreFixture &)>;

const std::map<QString, Command> &commands()
{
    static const std::map<QString, Command> table {
        {"add",
         [](StoreFixture &s) {
             s.list.add("REWE", {4, awkward + " neu", 2.5, true});
         }},
        {"change", [](StoreFixture &s) { s.list.change(2, "REWE", 7, "Bergkäse", 9.99); }},
        {"remove", [](StoreFixture &s) { s.list.remove(2); }},
        {"tickOff", [](StoreFixture &s) { s.list.tickOff(1); }},
        {"toggleMark", [](StoreFixture &s) { s.list.toggleMark(1); }},
        {"moveToMarket", [](StoreFixture &s) { s.list.moveToMarket(2, "ALDI"); }},
        {"moveWithinList", [](StoreFixture &s) { QVERIFY(s.list.moveWithinList("REWE", 4, 1)); }},
        {"empty", [](StoreFixture &s) { s.list.empty("REWE"); }},
        {"removePrices", [](StoreFixture &s) { s.list.removePrices("REWE"); }},
        {"sortAlphabetical",
         [](StoreFixture &s) { QVERIFY(s.list.sort("REWE", SortOrder::Alphabetical)); }},
        {"sortMarkedFirst",
         [](StoreFixture &s) { QVERIFY(s.list.sort("REWE", SortOrder::MarkedFirst)); }},
        {"markAll", [](StoreFixture &s) { s.list.markAll("REWE"); }},
        {"unmarkAll", [](StoreFixture &s) { s.list.unmarkAll("REWE"); }},
        {"deleteMarked", [](StoreFixture &s) { s.list.deleteMarked("REWE"); }},
        {"restoreDone", [](StoreFixture &s) { s.list.restoreDone("REWE"); }},
        {"moveMarked", [](StoreFixture &s) { s.list.moveMarked("ALDI"); }},
        {"addMarket", [](StoreFixture &s) { s.markets.add(awkward); }},
        {"renameMarket",
         [](StoreFixture &s) {
             QVERIFY(s.markets.rename({1, "REWE"}, "Rewe City"));
         }},
        {"removeMarket",
         [](StoreFixture &s) {
             QVERIFY(s.markets.removeWithEntries({1, "REWE"}));
         }},
        {"moveMarket",
         [](StoreFixture &s) {
             QVERIFY(s.markets.move({3, "Rewe"}, {1, "REWE"}));
         }},
        {"setDefaults", [](StoreFixture &s) { s.markets.setDefaults(); }},
    };
    return table;
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every command: undo gives the state before, redo the state after, and again.
    void undoAndRedoEveryCommand_data()
    {
        addStoreColumn();
        QTest::addColumn<QString>("command");
        for (bool server : {false, true}) {
            for (const auto &[name, command] : commands())
                QTest::addRow("%s: %s", server ? "server" : "local", qPrintable(name))
                    << server << name;
        }
    }
    void undoAndRedoEveryCommand()
    {
        QFETCH(QString, command);
        LAYER_FIXTURE(s);
        seed(s.store);
        const QStringList before = everything(s.store);
        UndoHistory &history = s.store.history;
        QVERIFY(!history.canUndo());

        commands().at(command)(s);
        const QStringList after = everything(s.store);
        QVERIFY(after != before);
        QVERIFY(history.canUndo());
        QVERIFY(!history.last().text.isEmpty());

        const QString text = history.last().text;
        QCOMPARE(history.undo(s.store), text);
        QCOMPARE(everything(s.store), before);
        QVERIFY(history.canRedo());
        QCOMPARE(history.redo(s.store), text);
        QCOMPARE(everything(s.store), after);
        history.undo(s.store);
        QCOMPARE(everything(s.store), before);
    }

    // The texts the window shows for a step, and which steps offer undo at once.
    void stepTexts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("removedOrMoved");
        QTest::newRow("remove") << "remove"
                                << "„" + awkward + "“ gelöscht" << true;
        QTest::newRow("deleteMarked") << "deleteMarked"
                                      << "2 Einträge gelöscht" << true;
        QTest::newRow("empty") << "empty"
                               << "4 Einträge gelöscht" << true;
        QTest::newRow("moveMarked") << "moveMarked"
                                    << "3 Einträge nach ALDI verschoben" << true;
        QTest::newRow("toggleMark") << "toggleMark"
                                    << "„Milch“ markiert" << false;
        // The entries of "Rewe" go along: the same name as the duplicate test sees it.
        QTest::newRow("removeMarket") << "removeMarket"
                                      << "Markt „REWE“ mit 5 Einträgen gelöscht" << true;
        QTest::newRow("removePrices") << "removePrices"
                                      << "Preise entfernt" << false;
    }
    void stepTexts()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(bool, removedOrMoved);
        StoreFixture s;
        seed(s.store);
        commands().at(command)(s);
        QCOMPARE(s.store.history.last().text, text);
        QCOMPARE(s.store.history.last().removedOrMoved, removedOrMoved);
    }

    // Another device changed the rows since the command: undo and redo refuse with a
    // German message, change nothing and keep the step.
    void changedRowsRefuseUndo_data() { addStoreRows(); }
    void changedRowsRefuseUndo()
    {
        LAYER_FIXTURE(s);
        seed(s.store);
        s.list.deleteMarked("REWE");
        // Someone puts an entry back under one of the deleted numbers.
        s.store.execSQL("insert into palist (nr, markt, bezeichnung) values (2, 'REWE', 'Neu')");
        const QStringList changed = everything(s.store);
        try {
            s.store.history.undo(s.store);
            QFAIL("undo ran over a changed row");
        } catch (const StoreError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("Rückgängig ist nicht möglich: Die Daten von „2 "
                                    "Einträge gelöscht“ wurden inzwischen anderswo "
                                    "geändert. Es wurde nichts verändert."));
        }
        QCOMPARE(everything(s.store), changed);
        QVERIFY(s.store.history.canUndo());

        // A change of one value counts as well: redo refuses after a change made meanwhile.
        s.store.execSQL("delete from palist where nr = 2");
        s.store.history.undo(s.store);
        s.store.execSQL("update palist set menge = 9 where nr = 4");
        QVERIFY_THROWS_EXCEPTION(StoreError, s.store.history.redo(s.store));
        QVERIFY(s.store.history.canRedo());
    }

    // A command that changed nothing leaves no step; a new command ends what could be
    // done again; at most 50 steps are kept.
    void historyKeepsWhatChanged()
    {
        StoreFixture s;
        seed(s.store);
        UndoHistory &history = s.store.history;
        s.list.toggleMark(999); // no such entry
        s.list.markAll("EDEKA"); // no entries
        QVERIFY(s.list.change(1, "REWE", 2, "Milch", 1.29)); // the values it had
        QVERIFY(!history.canUndo());

        s.list.toggleMark(1);
        history.undo(s.store);
        QVERIFY(history.canRedo());
        s.list.toggleMark(3);
        QVERIFY(!history.canRedo());

        for (int i = 0; i < UndoHistory::maxSteps + 5; ++i)
            s.list.toggleMark(1);
        int steps = 0;
        while (history.canUndo()) {
            history.undo(s.store);
            ++steps;
        }
        QCOMPARE(steps, UndoHistory::maxSteps);
    }

    // A step never reaches another store: choosing the store again clears the history.
    void storeSwitchClearsTheHistory()
    {
        REQUIRE_SERVER(server);
        StoreFixture s(server);
        seed(s.store);
        s.list.remove(2);
        QVERIFY(s.store.history.canUndo());
        iniWriteInteger(s.dir(), settingsSection, QStringLiteral("useMySql"), 0);
        s.store.connectStore();
        QVERIFY(!s.store.mysqlActive);
        QVERIFY(!s.store.history.canUndo());
        QCOMPARE(s.store.history.undo(s.store), QString());
    }
};

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
