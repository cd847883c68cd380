#include "undohistory.h"
#include "globals.h"
#include "store.h"

#include <algorithm>

namespace {

// The rows a step keeps go into a session table per program table, with the step's id
// and the side: before (0) or after (1) the command.
constexpr int beforeSide = 0;
constexpr int afterSide = 1;

QString keptIn(const QString &table)
{
    return QStringLiteral("undo_") + table;
}

QStringList columnsOf(const QString &table)
{
    if (table == tabMarkt)
        return {QStringLiteral("nr"), QStringLiteral("name")};
    return {QStringLiteral("nr"),     QStringLiteral("menge"), QStringLiteral("urgent"),
            QStringLiteral("isdone"), QStringLiteral("markt"), QStringLiteral("bezeichnung"),
            QStringLiteral("preis")};
}

// The session table for table's rows, in memory. On the server its columns have the
// program table's types, so a row goes there and back unchanged, and it lives in the
// server's memory (a third of the cost of a disk table, which would make recording cost
// as much as the command); its index keeps the server's joins from running once per row.
// The local file keeps every value as it is given; without an index, recording costs
// less and undo reads the table through once per statement.
QStringList createKept(const Store &store, const QString &table)
{
    if (!store.mysqlActive)
        return {QStringLiteral("create temp table if not exists %1 (step integer, side integer, "
                               "%2)")
                    .arg(keptIn(table), columnsOf(table).join(QStringLiteral(", ")))};
    const QString markt = QStringLiteral("varchar(%1)").arg(Store::marketNameMax);
    const QString columns = table == tabMarkt
        ? QStringLiteral("nr bigint, name ") + markt
        : QStringLiteral("nr bigint, menge int(4), urgent int(2), isdone int(2), markt ") + markt
            + QStringLiteral(", bezeichnung varchar(%1), preis float(9,2)").arg(Store::itemNameMax);
    return {QStringLiteral("create temporary table if not exists %1 (step bigint, side int, %2, "
                           "key using btree (step, side)) engine = memory")
                .arg(keptIn(table), columns)};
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

qlonglong count(Store &store, const QString &sql, const QVariantList &values)
{
    ResultSet rs = store.openSQL(sql, values);
    return rs.eof() ? 0 : rs.value(0).toLongLong();
}

void forget(Store &store, const std::vector<UndoStep> &steps)
{
    for (const UndoStep &step : steps) {
        for (const QString &table : step.tables)
            store.execSQL(QStringLiteral("delete from ") + keptIn(table) + " where step = ?",
                          {step.id});
    }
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
    const int found = undo ? afterSide : beforeSide;
    const int wanted = undo ? beforeSide : afterSide;
    store.transaction([&] {
        for (const QString &table : step.tables) {
            const QString kept = keptIn(table);
            const qlonglong rows = count(store,
                                         QStringLiteral("select count(*) from ") + kept
                                             + " where step = ? and side = ?",
                                         {step.id, found});
            const qlonglong same
                = count(store,
                        QStringLiteral("select count(*) from ") + table + " p join " + kept
                            + " u on u.nr = p.nr where u.step = ? and "
                              "u.side = ? and "
                            + sameValues(store, table),
                        {step.id, found});
            const qlonglong there
                = count(store,
                        QStringLiteral("select count(distinct p.nr) from ") + table + " p join "
                            + kept + " u on u.nr = p.nr where u.step = ?",
                        {step.id});
            if (same != rows || there != rows)
                throw StoreError(what
                                 + QStringLiteral(" ist nicht möglich: Die Daten von „%1“ "
                                                  "wurden inzwischen anderswo geändert. Es "
                                                  "wurde nichts verändert.")
                                       .arg(step.text));
            const QString columns = columnsOf(table).join(QStringLiteral(", "));
            // The server runs a DELETE with a subquery once per row; joined, it runs once.
            store.execSQL(store.mysqlActive ? QStringLiteral("delete p from ") + table + " p join "
                                  + kept + " u on u.nr = p.nr where u.step = ? and u.side = ?"
                                            : QStringLiteral("delete from ") + table
                                  + " where nr in (select nr from " + kept
                                  + " where step = ? and side = ?)",
                          {step.id, found});
            store.execSQL(QStringLiteral("insert into ") + table + " (" + columns + ") select "
                              + columns + " from " + kept + " where step = ? and side = ?",
                          {step.id, wanted});
        }
    });
}

} // namespace

bool UndoHistory::ready(Store &store)
{
    if (m_tables == Tables::Unknown) {
        // Made once per connection and emptied with the history; a store that does not
        // allow them (a server account without the right) keeps working without undo.
        try {
            // Room for the rows the history keeps at most (UndoHistory::maxRows).
            store.execSQL(store.mysqlActive
                              ? QStringLiteral("set session max_heap_table_size = 268435456")
                              : QStringLiteral("pragma temp_store = memory"));
            for (const QString &table : {tabListe, tabMarkt}) {
                for (const QString &sql : createKept(store, table))
                    store.execSQL(sql);
                store.execSQL(QStringLiteral("delete from ") + keptIn(table));
            }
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
    m_done.clear();
    m_undone.clear();
    m_rows = 0;
    // The session tables belong to the connection; the next recording makes or empties
    // them.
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
    const QString columns = columnsOf(table).join(QStringLiteral(", "));
    try {
        const qlonglong rows = m_store.execSQL(QStringLiteral("insert into ") + keptIn(table)
                                                   + " (step, side, " + columns + ") select ?, ?, "
                                                   + columns + " from " + table + " where " + where,
                                               QVariantList {m_step.id, side} + values);
        m_rows += rows;
        if (side == beforeSide)
            m_beforeRows[table] += rows;
    } catch (const ConnectionLostError &) {
        throw;
    } catch (const StoreError &) {
        // The rows do not fit (the session tables are full): the command goes on, only
        // without undo; what this step kept so far goes.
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
    if (!m_enabled)
        return;
    // The numbers go through the program: the server reads a session table only once
    // per statement.
    std::vector<qlonglong> nrs;
    for (ResultSet rs = m_store.openSQL(QStringLiteral("select nr from ") + keptIn(table)
                                            + " where step = ? and side = ?",
                                        {m_step.id, beforeSide});
         !rs.eof(); rs.next())
        nrs.push_back(rs.value(0).toLongLong());
    keep(table, afterSide, inNumbers(m_store), {numbersText(nrs)});
}

qsizetype StepRecorder::beforeCount(const QString &table) const
{
    const auto it = m_beforeRows.find(table);
    return it == m_beforeRows.end() ? 0 : it->second;
}

QVariant StepRecorder::valueBefore(const QString &table, qlonglong nr, const QString &column) const
{
    if (!m_enabled || !columnsOf(table).contains(column))
        return {};
    ResultSet rs = m_store.openSQL(QStringLiteral("select ") + column + " from " + keptIn(table)
                                       + " where step = ? and side = ? and nr = ?",
                                   {m_step.id, beforeSide, nr});
    return rs.eof() ? QVariant() : rs.value(0);
}

bool StepRecorder::unchanged() const
{
    for (const QString &table : m_step.tables) {
        QStringList sides[2];
        const QString columns = columnsOf(table).join(QStringLiteral(", "));
        for (ResultSet rs
             = m_store.openSQL(QStringLiteral("select side, ") + columns + " from " + keptIn(table)
                                   + " where step = ? order by side, nr",
                               {m_step.id});
             !rs.eof(); rs.next()) {
            QStringList row;
            for (int c = 1; c <= columnsOf(table).size(); ++c)
                row << (rs.isNull(c) ? QStringLiteral("\x01") : rs.value(c).toString());
            sides[rs.value(0).toInt() == beforeSide ? 0 : 1] << row.join(u'\x02');
        }
        if (sides[0] != sides[1])
            return false;
    }
    return true;
}

void StepRecorder::push()
{
    // A command that changed nothing (no rows, or every row as it was: an edit that kept
    // the values) leaves nothing to take back. Large steps are taken as they are: comparing
    // them would cost what the command cost.
    if (!m_enabled || m_rows == 0 || (m_rows <= smallStep && unchanged())) {
        forget(m_store, {m_step});
        return;
    }
    m_step.rows = m_rows;
    forget(m_store, m_store.history.push(std::move(m_step)));
}
