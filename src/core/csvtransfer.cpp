/*
 * Moves the active store's markets and entries to and from CSV. Export reads everything in one
 * transaction and passes it to writeCsv. Import first builds a Plan that matches the file's
 * markets and entries against the store's by name keys, then inserts only the new ones with
 * batched statements inside one transaction. The inserted rows are recorded as one step through
 * StepRecorder. preview runs the same planning without writing anything.
 */
#include "csvtransfer.h"
#include "globals.h"
#include "itemmemory.h"
#include "markets.h"
#include "textutil.h"

#include <QHash>
#include <QSet>

namespace csvtransfer {

namespace {

// What an import adds, decided against the store as it is now.
struct Plan
{
    // File markets without a key match in the store, in file order, each key taken once.
    QStringList newMarkets;
    // Each entry to add with the name of the market it goes to in the store.
    std::vector<std::pair<const CsvEntry *, QString>> entries;
    // File entries left out because the store already holds a matching one.
    qsizetype present = 0;
};

// Duplicate key built from the store's exact market name, the item name key and the done state.
// The unit-separator character keeps market and item apart, so "ab" plus "c" differs from "a" plus
// "bc".
QString entryKey(const QString &markt, const QString &artikel, bool done)
{
    return markt + u'\x1f' + itemNameKey(artikel) + (done ? u'1' : u'0');
}

Plan makePlan(Store &store, const CsvData &data)
{
    Plan plan;
    // Store names go in first, so a file market whose key matches an existing market maps to the
    // store's spelling: file "bäcker" becomes stored "Bäcker" when marketNameKey makes them equal.
    QHash<QString, QString> marketByKey; // the store's name for each market name key
    for (const Market &market : Markets(store).all())
        marketByKey.insert(marketNameKey(market.name), market.name);
    for (const QString &markt : data.markets) {
        const QString key = marketNameKey(markt);
        if (!marketByKey.contains(key)) {
            // A new market is mapped under its own spelling, so later file markets with the same
            // key are not added again, and their entries go to it.
            marketByKey.insert(key, markt);
            plan.newMarkets << markt;
        }
    }

    QSet<QString> held;
    // All stored entries are loaded into a set once, so checking each file entry is a lookup.
    for (ResultSet rs = store.openSQL(QStringLiteral("select markt, bezeichnung, isdone from ")
                                      + tabListe);
         !rs.eof(); rs.next())
        held.insert(entryKey(rs.value(0).toString(), rs.value(1).toString(),
                             rs.value(2).toInt() == 1));
    for (const CsvEntry &entry : data.entries) {
        const QString markt = marketByKey.value(marketNameKey(entry.markt), entry.markt);
        // The comparison uses the mapped store spelling, so a difference in case in the file's
        // market name does not hide a duplicate.
        if (held.contains(entryKey(markt, entry.artikel, entry.done)))
            ++plan.present;
        else
            plan.entries.emplace_back(&entry, markt);
    }
    return plan;
}

// Largest nr in table, or 0 when the table is empty; new rows are numbered from the value after
// it.
qlonglong largestNr(Store &store, const QString &table)
{
    ResultSet rs = store.openSQL(QStringLiteral("select coalesce(max(nr), 0) from ") + table);
    return rs.eof() ? 0 : rs.value(0).toLongLong();
}

// Inserts rows (each a list of values for columns) into table, many rows per statement.
void insertRows(Store &store, const QString &table, const QString &columns, int columnCount,
                const std::vector<QVariantList> &rows)
{
    // SQLite takes at most 999 bound values in one statement; the server many more, and
    // fewer round trips are what counts there.
    const int perStatement = store.mysqlActive ? 1000 : 999 / columnCount;
    // Example: table t with columns a,b and two rows gives insert into t (a,b) values (?,?),(?,?).
    const QString head = QStringLiteral("insert into ") + table + " (" + columns + ") values ";
    const QString rowMarks = u'(' + QStringList(columnCount, QStringLiteral("?")).join(u',') + u')';
    const auto statement = [&](qsizetype count) {
        return head + QStringList(count, rowMarks).join(u',');
    };
    // The full-batch statement is prepared once and reused. A shorter last batch runs as a one-off
    // statement.
    std::optional<PreparedStatement> full;
    QVariantList values;
    // Example: on SQLite with seven columns a batch holds 999/7 = 142 rows, so 300 rows run as two
    // prepared batches of 142 and one statement of 16. With no rows nothing runs.
    for (size_t start = 0; start < rows.size(); start += size_t(perStatement)) {
        const size_t end = std::min(rows.size(), start + size_t(perStatement));
        values.clear();
        for (size_t i = start; i < end; ++i)
            values += rows[i];
        if (end - start == size_t(perStatement)) {
            if (!full)
                full.emplace(store.prepareOn(store.active(), statement(perStatement)));
            full->exec(values);
        } else {
            store.execSQL(statement(qsizetype(end - start)), values);
        }
    }
}

} // namespace

QByteArray exportAll(Store &store)
{
    QStringList markets;
    std::vector<CsvEntry> entries;
    // Entries are read in nr order only; writeCsv regroups them under their markets.
    const auto read = [&] {
        for (const Market &market : Markets(store).all())
            markets << market.name;
        for (ResultSet rs = store.openSQL(
                 QStringLiteral("select markt, menge, bezeichnung, preis, urgent, isdone from ")
                 + tabListe + " order by nr");
             !rs.eof(); rs.next()) {
            CsvEntry entry;
            entry.markt = rs.value(0).toString();
            // A NULL quantity stays unset and is written as an empty cell.
            if (!rs.isNull(1))
                entry.menge = rs.value(1).toLongLong();
            entry.artikel = rs.value(2).toString();
            entry.preis = rs.value(3).toDouble();
            entry.urgent = rs.value(4).toInt() == 1;
            entry.done = rs.value(5).toInt() == 1;
            entries.push_back(std::move(entry));
        }
    };
    // On the server, markets and entries from one consistent view of the data.
    store.transaction(read);
    return writeCsv(markets, entries);
}

// Plans outside any transaction and writes nothing. The store may change before importData, which
// plans again.
ImportCounts preview(Store &store, const CsvData &data)
{
    const Plan plan = makePlan(store, data);
    return {plan.newMarkets.size(), qsizetype(plan.entries.size()), plan.present};
}

ImportCounts importData(Store &store, const CsvData &data)
{
    ImportCounts counts;
    // step.push comes only after store.transaction returns, so an exception from the transaction
    // leaves the step unpushed.
    StepRecorder step(store, QString(), true);
    store.transaction([&] {
        // Planning again here uses the store as it is inside the transaction, not as preview saw
        // it.
        const Plan plan = makePlan(store, data);
        counts = {plan.newMarkets.size(), qsizetype(plan.entries.size()), plan.present};
        // Read before any insert. New rows take base+1, base+2 and so on in plan order: with a
        // largest nr of 40, three new entries get 41 to 43.
        const qlonglong marketBase = largestNr(store, tabMarkt);
        const qlonglong base = largestNr(store, tabListe);
        std::vector<QVariantList> rows;
        for (const QString &markt : plan.newMarkets)
            rows.push_back({marketBase + qlonglong(rows.size()) + 1, markt});
        // Markets are inserted before entries. With no new markets rows is empty and nothing is
        // executed.
        insertRows(store, tabMarkt, QStringLiteral("nr,name"), 2, rows);
        rows.clear();
        rows.reserve(plan.entries.size());
        for (const auto &[entry, markt] : plan.entries)
            rows.push_back({base + qlonglong(rows.size()) + 1,
                            entry->menge ? QVariant(*entry->menge) : QVariant(QMetaType::fromType<qlonglong>()),
                            entry->urgent ? 1 : 0, entry->done ? 1 : 0, markt, entry->artikel,
                            entry->preis});
        insertRows(store, tabListe, QStringLiteral("nr,menge,urgent,isdone,markt,bezeichnung,preis"),
                   7, rows);
        // The rows this import inserted are exactly those above the maximum numbers read before
        // the inserts.
        step.after(tabMarkt, QStringLiteral("nr > ?"), {marketBase});
        step.after(tabListe, QStringLiteral("nr > ?"), {base});
        QStringList parts;
        // The markets part is left out when none were added; the entries part always appears, even
        // for zero.
        if (counts.newMarkets > 0)
            parts << counted(counts.newMarkets, QStringLiteral("Markt"), QStringLiteral("Märkte"));
        parts << counted(counts.newEntries, QStringLiteral("Eintrag"), QStringLiteral("Einträge"));
        step.setText(parts.join(QStringLiteral(" und ")) + QStringLiteral(" importiert"));
    });
    step.push();
    return counts;
}

} // namespace csvtransfer
