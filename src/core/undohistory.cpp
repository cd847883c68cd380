#include "undohistory.h"
#include "globals.h"
#include "store.h"

#include <algorithm>

namespace {

// A step keeps the rows of each program table it touched in two session tables: the
// rows before the command (side 0) and after it (side 1).
constexpr int beforeSide = 0;
constexpr int afterSide = 1;

QString keptIn(qlonglong step, const QString &table, int side)
{
    return QStringLiteral("undo_%1_%2_%3").arg(step).arg(table).arg(side);
}

QStringList columnsOf(const QString &table)
{
    if (table == tabMarkt)
        return {QStringLiteral("nr"), QStringLiteral("name")};
    return {QStringLiteral("nr"),     QStringLiteral("menge"), QStringLiteral("urgent"),
            QStringLiteral("isdone"), QStringLiteral("markt"), QStringLiteral("bezeichnung"),
            QStringLiteral("preis")};
}

QString columnList(const QString &table)
{
    return columnsOf(table).join(QStringLiteral(", "));
}

// Copies the rows of table matching where into a new session table; returns how many.
// The server keeps it in its memory (a disk table would make recording cost as much as
// the command) with the program table's column types, so a row goes there and back
// unchanged; the local file keeps every value as it is given.
qlonglong copyAside(Store &store, const QString &into, const QString &table, const QString &where,
                    const QVariantList &values)
{
    const QString select
        = QStringLiteral("select ") + columnList(table) + " from " + table + " where ";
    if (store.mysqlActive)
        return store.execSQL(QStringLiteral("create temporary table ") + into + " engine = memory "
                                 + select + where,
                             values);
    // SQLite counts the rows of an INSERT, not those of a CREATE … AS.
    store.execSQL(QStringLiteral("create temp table ") + into + " as " + select + "0");
    return store.execSQL(QStringLiteral("insert into ") + into + " " + select + where, values);
}

void drop(Store &store, const QString &kept)
{
    store.execSQL((store.mysqlActive ? QStringLiteral("drop temporary table if exists ")
                                     : QStringLiteral("drop table if exists temp."))
                  + kept);
}

// Drops the session tables of steps; a connection that is gone took them along.
void forget(Store &store, const std::vector<UndoStep> &steps)
{
    for (const UndoStep &step : steps) {
        for (const QString &table : step.tables) {
            for (int side : {beforeSide, afterSide}) {
                try {
                    drop(store, keptIn(step.id, table, side));
                } catch (const StoreError &) { }
            }
        }
    }
}

// "Both values are the same, missing ones included" in the store's dialect.
QString sameValues(const Store &store, const QString &table)
{
    QStringList parts;
    for (const QString &c : columnsOf(table))
        parts << QStringLiteral("p.%1 %2 u.%1").arg(c, store.mysqlActive ? "<=>" : "is");
    return parts.join(QStringLiteral(" and "));
}

// "nr is one of these", the numbers bound as one text: any number of them in one
// statement.
QString inNumbers(const Store &store)
{
    return store.mysqlActive
        ? QStringLiteral("nr in (select nr from json_table(?, '$[*]' columns (nr bigint path "
                         "'$')) j)")
        : QStringLiteral("nr in (select value from json_each(?))");
}

QString numbersText(const std::vector<qlonglong> &nrs)
{
    QStringList list;
    list.reserve(qsizetype(nrs.size()));
    for (qlonglong nr : nrs)
        list << QString::number(nr);
    return u'[' + list.join(u',') + u']';
}

qlonglong count(Store &store, const QString &sql, const QVariantList &values = {})
{
    ResultSet rs = store.openSQL(sql, values);
    return rs.eof() ? 0 : rs.value(0).toLongLong();
}

// Puts the rows of every table of step back to their other side, in one transaction,
// once every row still holds what the step found there (after the command for undo,
// before it for redo). Anything else means someone changed the data since: nothing is
// written.
void replay(Store &store, const UndoStep &step, bool undo)
{
    const QString what = undo ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    if (step.target != int(store.active()))
        throw StoreError(what
                         + QStringLiteral(" ist nicht möglich: „%1“ geschah mit dem anderen "
                                          "Datenbestand.")
                               .arg(step.text));
    store.transaction([&] {
        for (const QString &table : step.tables) {
            const QString found = keptIn(step.id, table, undo ? afterSide : beforeSide);
            const QString wanted = keptIn(step.id, table, undo ? beforeSide : afterSide);
            const QString join = table + " p join ";
            // Every row the step left (or found) is there unchanged, and none is where it
            // will put one.
            const qlonglong rows = count(store, QStringLiteral("select count(*) from ") + found);
            const qlonglong same
                = count(store,
                        QStringLiteral("select count(*) from ") + join + found
                            + " u on u.nr = p.nr where " + sameValues(store, table));
            const qlonglong inTheWay = count(store,
                                             QStringLiteral("select count(*) from ") + join + wanted
                                                 + " u on u.nr = p.nr where "
                                                   "u.nr not in (select nr from "
                                                 + found + ")");
            if (same != rows || inTheWay != 0)
                throw StoreError(what
                                 + QStringLiteral(" ist nicht möglich: Die Daten von „%1“ "
                                                  "wurden inzwischen anderswo geändert. Es "
                                                  "wurde nichts verändert.")
                                       .arg(step.text));
            // The server runs a DELETE with a subquery once per row; joined, it runs once.
            store.execSQL(store.mysqlActive ? QStringLiteral("delete p from ") + join + found
                                  + " u on u.nr = p.nr"
                                            : QStringLiteral("delete from ") + table
                                  + " where nr in (select nr from " + found + ")");
            store.execSQL(QStringLiteral("insert into ") + table + " (" + columnList(table)
                          + ") select " + columnList(table) + " from " + wanted);
        }
    });
}

} // namespace

bool UndoHistory::ready(Store &store)
{
    forget(store, m_cleared);
    m_cleared.clear();
    if (m_tables == Tables::Unknown) {
        // A store that does not allow session tables (a server account without the right)
        // keeps working without undo.
        const QString probe = keptIn(0, tabListe, beforeSide);
        try {
            store.execSQL(store.mysqlActive
                              // Room for the rows the history keeps at most (maxRows).
                              ? QStringLiteral("set session max_heap_table_size = 268435456")
                              : QStringLiteral("pragma temp_store = memory"));
            drop(store, probe);
            copyAside(store, probe, tabListe, QStringLiteral("1 = 0"), {});
            drop(store, probe);
            m_tables = Tables::Ready;
        } catch (const ConnectionLostError &) {
            throw;
        } catch (const StoreError &) {
            m_tables = Tables::Unavailable;
        }
    }
    return m_tables == Tables::Ready;
}

QString UndoHistory::undo(Store &store)
{
    if (m_done.empty())
        return {};
    replay(store, m_done.back(), true);
    const QString text = m_done.back().text;
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    return text;
}

QString UndoHistory::redo(Store &store)
{
    if (m_undone.empty())
        return {};
    replay(store, m_undone.back(), false);
    const QString text = m_undone.back().text;
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return text;
}

void UndoHistory::clear()
{
    // The session tables belong to the connection: a new one has none, the same one
    // drops them when it is next used for a step.
    for (auto *steps : {&m_done, &m_undone}) {
        std::move(steps->begin(), steps->end(), std::back_inserter(m_cleared));
        steps->clear();
    }
    m_rows = 0;
    m_tables = Tables::Unknown;
}

std::vector<UndoStep> UndoHistory::push(UndoStep &&step)
{
    std::vector<UndoStep> gone = std::move(m_undone);
    m_undone.clear();
    m_rows += step.rows;
    m_done.push_back(std::move(step));
    for (const UndoStep &g : gone)
        m_rows -= g.rows;
    // The newest step always stays, however many rows it keeps.
    while (m_done.size() > 1 && (m_done.size() > size_t(maxSteps) || m_rows > maxRows)) {
        m_rows -= m_done.front().rows;
        gone.push_back(std::move(m_done.front()));
        m_done.erase(m_done.begin());
    }
    ++m_serial;
    return gone;
}

StepRecorder::StepRecorder(Store &store, QString text, bool removedOrMoved)
    : m_store(store)
    , m_enabled(store.history.recording && store.history.ready(store))
{
    m_step.id = store.history.nextId();
    m_step.text = std::move(text);
    m_step.removedOrMoved = removedOrMoved;
    m_step.target = int(store.active());
}

void StepRecorder::keep(const QString &table, int side, const QString &where,
                        const QVariantList &values)
{
    if (!m_enabled)
        return;
    if (!m_step.tables.contains(table))
        m_step.tables << table;
    try {
        const QString kept = keptIn(m_step.id, table, side);
        const qlonglong rows = copyAside(m_store, kept, table, where, values);
        m_kept.insert(kept);
        m_rows += rows;
        if (side == beforeSide)
            m_beforeRows[table] += rows;
    } catch (const ConnectionLostError &) {
        throw;
    } catch (const StoreError &) {
        // The rows do not fit (the server's memory for them is full): the command goes
        // on, only without undo; what this step kept so far goes.
        m_enabled = false;
        forget(m_store, {m_step});
    }
}

void StepRecorder::before(const QString &table, const QString &where, const QVariantList &values)
{
    keep(table, beforeSide, where, values);
}

void StepRecorder::beforeNrs(const QString &table, const std::vector<qlonglong> &nrs)
{
    keep(table, beforeSide, inNumbers(m_store), {numbersText(nrs)});
}

void StepRecorder::after(const QString &table, const QString &where, const QVariantList &values)
{
    keep(table, afterSide, where, values);
}

void StepRecorder::afterSameRows(const QString &table)
{
    keep(table, afterSide,
         QStringLiteral("nr in (select nr from ") + keptIn(m_step.id, table, beforeSide) + u')',
         {});
}

qsizetype StepRecorder::beforeCount(const QString &table) const
{
    const auto it = m_beforeRows.find(table);
    return it == m_beforeRows.end() ? 0 : it->second;
}

QVariant StepRecorder::valueBefore(const QString &table, qlonglong nr, const QString &column) const
{
    if (!m_enabled || !m_step.tables.contains(table) || !columnsOf(table).contains(column))
        return {};
    ResultSet rs = m_store.openSQL(QStringLiteral("select ") + column + " from "
                                       + keptIn(m_step.id, table, beforeSide) + " where nr = ?",
                                   {nr});
    return rs.eof() ? QVariant() : rs.value(0);
}

bool StepRecorder::unchanged() const
{
    for (const QString &table : m_step.tables) {
        const qsizetype columns = columnsOf(table).size();
        QStringList sides[2];
        for (int side : {beforeSide, afterSide}) {
            for (ResultSet rs
                 = m_store.openSQL(QStringLiteral("select ") + columnList(table) + " from "
                                   + keptIn(m_step.id, table, side) + " order by nr");
                 !rs.eof(); rs.next()) {
                QStringList row;
                for (int c = 0; c < columns; ++c)
                    row << (rs.isNull(c) ? QStringLiteral("\x01") : rs.value(c).toString());
                sides[side] << row.join(u'\x02');
            }
        }
        if (sides[0] != sides[1])
            return false;
    }
    return true;
}

void StepRecorder::push()
{
    if (!m_enabled)
        return;
    // A command that kept no rows changed nothing: none of its tables is needed.
    if (m_rows == 0) {
        forget(m_store, {m_step});
        return;
    }
    // A side the command did not keep is empty: a delete leaves no rows, an insert found
    // none.
    for (const QString &table : std::as_const(m_step.tables)) {
        for (int side : {beforeSide, afterSide}) {
            const QString kept = keptIn(m_step.id, table, side);
            if (!m_kept.contains(kept))
                copyAside(m_store, kept, table, QStringLiteral("1 = 0"), {});
        }
    }
    // A command that left every row as it was (an edit that kept the values) leaves nothing
    // to take back. Large steps are taken as they are: comparing them would cost what the
    // command cost.
    if (m_rows <= smallStep && unchanged()) {
        forget(m_store, {m_step});
        return;
    }
    m_step.rows = m_rows;
    forget(m_store, m_store.history.push(std::move(m_step)));
}
