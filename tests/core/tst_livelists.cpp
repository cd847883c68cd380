// Two devices on one server: each notices the other's changes by the list's marker, and a
// command that rewrites a list refuses when the list changed since its device read it.
#include "globals.h"
#include "storecases.h"
#include "storefixture.h"

#include <QTest>

namespace {

QStringList names(Store &store, const QString &markt)
{
    return column(store,
                  QStringLiteral("select bezeichnung from palist where markt = '%1' "
                                 "order by bezeichnung")
                      .arg(markt));
}

} // namespace

class TestLiveLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever the other device does to the list changes its marker; what it does to
    // another market's list does not, and a change of the markets shows in their part.
    void markerShowsTheOtherDevicesChanges()
    {
        REQUIRE_SERVER(server);
        StoreFixture a(server);
        seedMarkets(a.store, {"REWE", "ALDI"});
        const qlonglong milch = seedEntry(a.store, "REWE", "Milch", 1, 1.29);
        OtherDevice b;
        QVERIFY(b.store.mysqlActive);

        const std::vector<std::pair<const char *, std::function<void()>>> changes = {
            {"add",
             [&] {
                 b.list.add("REWE", {1, "Brot", 0, false});
             }},
            {"change quantity", [&] { b.list.change(milch, "REWE", 2, "Milch", 1.29); }},
            {"change price", [&] { b.list.change(milch, "REWE", 2, "Milch", 1.39); }},
            {"mark", [&] { b.list.toggleMark(milch); }},
            {"tick off", [&] { b.list.tickOff(milch); }},
            {"restore", [&] { b.list.restoreDone("REWE"); }},
            {"delete", [&] { b.list.remove(milch); }},
        };
        for (const auto &[what, change] : changes) {
            const ChangeMarker before = a.list.changeMarker("REWE");
            QVERIFY(before.known());
            change();
            const ChangeMarker after = a.list.changeMarker("REWE");
            QVERIFY2(after.list != before.list, what);
            QCOMPARE(after.markets, before.markets);
        }

        const ChangeMarker before = a.list.changeMarker("REWE");
        b.list.add("ALDI", {1, "Eier", 0, false});
        QCOMPARE(a.list.changeMarker("REWE"), before);
        b.markets.add("EDEKA");
        const ChangeMarker after = a.list.changeMarker("REWE");
        QCOMPARE(after.list, before.list);
        QVERIFY(after.markets != before.markets);

        // What a device reads comes with the marker of the same moment.
        QCOMPARE(a.list.read("REWE").marker, after);
    }

    // The check that runs every two seconds: nothing changed, nothing to read again (and
    // the marker counts as read now); a change by the other device, and the new marker.
    // Whether it needs to read the marker at all, the server's note of its last write
    // decides: a marker read in a later second than any write stands as it is.
    void changesSinceAMarker()
    {
        REQUIRE_SERVER(server);
        StoreFixture a(server);
        seedMarkets(a.store, {"REWE"});
        seedEntry(a.store, "REWE", "Milch");
        OtherDevice b;
        ChangeMarker seen = a.list.read("REWE").marker;
        QVERIFY(!a.list.changes(seen, "REWE"));

        b.list.add("REWE", {1, "Brot", 0, false});
        const std::optional<ChangeMarker> changed = a.list.changes(seen, "REWE");
        QVERIFY(changed);
        QCOMPARE(*changed, a.list.read("REWE").marker);

        ChangeMarker later = *changed;
        later.at = later.at.addDays(1);
        b.list.add("REWE", {1, "Eier", 0, false});
        QVERIFY(!a.list.changes(later, "REWE"));
    }

    // A command that rewrites the list refuses, changing nothing on either device, when
    // the other device changed the list since this one read it; read again, it goes
    // through and keeps the other device's entry.
    void staleCommandsRefuse_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *c : {"moveWithinList", "sortAlphabetical", "sortMarkedFirst", "moveMarked",
                              "empty", "deleteMarked"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void staleCommandsRefuse()
    {
        REQUIRE_SERVER(server);
        QFETCH(QString, command);
        StoreFixture a(server);
        seedMarkets(a.store, {"REWE", "ALDI"});
        const qlonglong first = seedEntry(a.store, "REWE", "Zwiebeln", 1, 0.5, 1);
        seedEntry(a.store, "REWE", "Milch", 2, 1.29);
        const qlonglong last = seedEntry(a.store, "REWE", "Äpfel", 3, 2.5, 1);
        OtherDevice b;

        const auto run = [&](const SeenList &seen) {
            if (command == "moveWithinList")
                a.list.moveWithinList("REWE", last, first, &seen);
            else if (command == "sortAlphabetical")
                a.list.sort("REWE", SortOrder::Alphabetical, &seen);
            else if (command == "sortMarkedFirst")
                a.list.sort("REWE", SortOrder::MarkedFirst, &seen);
            else if (command == "moveMarked")
                a.list.moveMarked("ALDI", &seen);
            else if (command == "empty")
                a.list.empty("REWE", &seen);
            else
                a.list.deleteMarked("REWE", &seen);
        };

        SeenList seen {"REWE", a.list.read("REWE").marker};
        b.list.add("REWE", {1, "Brot vom Partner", 0, true});
        const QString both = palistDump(a.store);
        QVERIFY_THROWS_EXCEPTION(ListChangedError, run(seen));
        QCOMPARE(palistDump(a.store), both);
        QCOMPARE(palistDump(b.store), both);

        seen.marker = a.list.read("REWE").marker;
        run(seen);
        QVERIFY(palistDump(a.store) != both);
        if (command == "empty" || command == "deleteMarked" || command == "moveMarked")
            QVERIFY(!names(a.store, "REWE").contains("Brot vom Partner")); // it was marked
        else
            QVERIFY(names(a.store, "REWE").contains("Brot vom Partner"));
    }

    // The local file is this program's alone: no marker, and commands need none.
    void localFileHasNoMarker()
    {
        StoreFixture a;
        seedMarkets(a.store, {"REWE"});
        seedEntry(a.store, "REWE", "Milch");
        const MarketList list = a.list.read("REWE");
        QVERIFY(!list.marker.known());
        const SeenList seen {"REWE", list.marker};
        seedEntry(a.store, "REWE", "Brot");
        QVERIFY(a.list.sort("REWE", SortOrder::Alphabetical, &seen));
        QCOMPARE(names(a.store, "REWE"), QStringList({"Brot", "Milch"}));
    }
};

QTEST_GUILESS_MAIN(TestLiveLists)
#include "tst_livelists.moc"
