#include "undohistory.h"
#include "globals.h"
#include "store.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// Rows per statement when rows are read, deleted or written by their numbers: well below
// the number of bound values either store takes.
constexpr size_t rowsPerStatement = 500;

QString marks(size_t count, const QString &mark)
{
    return QStringList(qsizetype(count), mark).join(u',');
}

int columnCount(const QString &table)
{
    return int(undoColumns(table).count(u',')) + 1;
}

void readRows(Store &store, std::vector<QVariantList> &into, const QString &table,
              const QString &where, const QVariantList &values)
{
    const int columns = columnCount(table);
    for (ResultSet rs = store.openSQL(QStringLiteral("select ") + undoColumns(table) + " from "
                                          + table + " where " + where,
                                      values);
         !rs.eof(); rs.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << rs.value(c);
        into.push_back(std::move(row));
    }
}

// Runs statement + " where nr in (…)" for every slice of nrs.
void forSlices(const std::vector<qlonglong> &nrs,
               const std::function<void(const QString &in, const QVariantList &values)> &run)
{
    for (size_t first = 0; first < nrs.size(); first += rowsPerStatement) {
        const size_t last = std::min(nrs.size(), first + rowsPerStatement);
        QVariantList values;
        values.reserve(qsizetype(last - first));
        for (size_t i = first; i < last; ++i)
            values << nrs[i];
        run(QStringLiteral("nr in (") + marks(last - first, QStringLiteral("?")) + u')', values);
    }
}

void readNrs(Store &store, std::vector<QVariantList> &into, const QString &table,
             const std::vector<qlonglong> &nrs)
{
    forSlices(nrs, [&](const QString &in, const QVariantList &values) {
        readRows(store, into, table, in, values);
    });
}

// A value as two reads of the same row compare it. Prices are compared as the server
// keeps them (single precision), since it may hand the same price over as text once and
// as a number the next time.
QString valueKey(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("\x01");
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QString::number(double(float(value.toDouble())), 'g', 9);
    return value.toString();
}

// The rows by number, each as the keys of its values.
std::map<qlonglong, QStringList> keyed(const std::vector<QVariantList> &rows)
{
    std::map<qlonglong, QStringList> out;
    for (const QVariantList &row : rows) {
        QStringList keys;
        for (const QVariant &value : row)
            keys << valueKey(value);
        out[row.first().toLongLong()] = keys;
    }
    return out;
}

std::vector<qlonglong> numbersOf(const TableImage &image)
{
    std::vector<qlonglong> nrs;
    for (const auto *rows : {&image.before, &image.after}) {
        for (const QVariantList &row : *rows)
            nrs.push_back(row.first().toLongLong());
    }
    std::sort(nrs.begin(), nrs.end());
    nrs.erase(std::unique(nrs.begin(), nrs.end()), nrs.end());
    return nrs;
}

void writeRows(Store &store, const QString &table, const std::vector<QVariantList> &rows)
{
    const int columns = columnCount(table);
    const QString row = u'(' + marks(size_t(columns), QStringLiteral("?")) + u')';
    for (size_t first = 0; first < rows.size(); first += rowsPerStatement) {
        const size_t last = std::min(rows.size(), first + rowsPerStatement);
        QVariantList values;
        values.reserve(qsizetype((last - first) * size_t(columns)));
        for (size_t i = first; i < last; ++i) {
            // A missing value goes back as missing: without a type, so the store does not
            // take it for an empty text.
            for (const QVariant &value : rows[i])
                values << (value.isNull() ? QVariant() : value);
        }
        store.execSQL(QStringLiteral("insert into ") + table + " (" + undoColumns(table)
                          + ") values " + marks(last - first, row),
                      values);
    }
}

// Puts the rows of every table of step back to `wanted` (before for undo, after for
// redo), in one transaction, once every row still holds `found` (after for undo, before
// for redo). Anything else means someone changed the data since: nothing is written.
void replay(Store &store, const UndoStep &step, bool undo)
{
    const QString what = undo ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    if (step.target != int(store.active()))
        throw StoreError(what
                         + QStringLiteral(" ist nicht möglich: „%1“ geschah mit dem anderen "
                                          "Datenbestand.")
                               .arg(step.text));
    store.transaction([&] {
        for (const TableImage &image : step.tables) {
            const std::vector<qlonglong> nrs = numbersOf(image);
            std::vector<QVariantList> now;
            readNrs(store, now, image.table, nrs);
            if (keyed(now) != keyed(undo ? image.after : image.before))
                throw StoreError(what
                                 + QStringLiteral(" ist nicht möglich: Die Daten von „%1“ "
                                                  "wurden inzwischen anderswo geändert. Es "
                                                  "wurde nichts verändert.")
                                       .arg(step.text));
            forSlices(nrs, [&](const QString &in, const QVariantList &values) {
                store.execSQL(QStringLiteral("delete from ") + image.table + " where " + in,
                              values);
            });
            writeRows(store, image.table, undo ? image.before : image.after);
        }
    });
}

} // namespace

QString undoColumns(const QString &table)
{
    return table == tabMarkt ? QStringLiteral("nr, name")
                             : QStringLiteral("nr, menge, urgent, isdone, markt, bezeichnung, "
                                              "preis");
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
}

void UndoHistory::push(UndoStep &&step)
{
    m_done.push_back(std::move(step));
    if (m_done.size() > size_t(maxSteps))
        m_done.erase(m_done.begin());
    m_undone.clear();
    ++m_serial;
}

StepRecorder::StepRecorder(Store &store, QString text, bool removedOrMoved)
    : m_store(store)
{
    m_step.text = std::move(text);
    m_step.removedOrMoved = removedOrMoved;
    m_step.target = int(store.active());
}

bool StepRecorder::enabled() const
{
    return m_store.history.recording;
}

TableImage &StepRecorder::image(const QString &table)
{
    for (TableImage &image : m_step.tables) {
        if (image.table == table)
            return image;
    }
    m_step.tables.push_back({table, {}, {}});
    return m_step.tables.back();
}

void StepRecorder::before(const QString &table, const QString &where, const QVariantList &values)
{
    if (enabled())
        readRows(m_store, image(table).before, table, where, values);
}

void StepRecorder::beforeNrs(const QString &table, const std::vector<qlonglong> &nrs)
{
    if (enabled())
        readNrs(m_store, image(table).before, table, nrs);
}

void StepRecorder::after(const QString &table, const QString &where, const QVariantList &values)
{
    if (enabled())
        readRows(m_store, image(table).after, table, where, values);
}

void StepRecorder::afterNrs(const QString &table, const std::vector<qlonglong> &nrs)
{
    if (enabled())
        readNrs(m_store, image(table).after, table, nrs);
}

std::vector<qlonglong> StepRecorder::beforeNumbers(const QString &table) const
{
    std::vector<qlonglong> nrs;
    for (const TableImage &image : m_step.tables) {
        if (image.table == table) {
            for (const QVariantList &row : image.before)
                nrs.push_back(row.first().toLongLong());
        }
    }
    return nrs;
}

qsizetype StepRecorder::beforeCount(const QString &table) const
{
    return qsizetype(beforeNumbers(table).size());
}

QVariant StepRecorder::valueBefore(const QString &table, qlonglong nr, int column) const
{
    for (const TableImage &image : m_step.tables) {
        if (image.table != table)
            continue;
        for (const QVariantList &row : image.before) {
            if (row.first().toLongLong() == nr)
                return row.value(column);
        }
    }
    return {};
}

void StepRecorder::push()
{
    if (!enabled())
        return;
    // A command that changed nothing (its rows were gone, or already as asked) leaves
    // nothing to take back.
    const bool changed
        = std::any_of(m_step.tables.begin(), m_step.tables.end(), [](const TableImage &image) {
              return keyed(image.before) != keyed(image.after);
          });
    if (changed)
        m_store.history.push(std::move(m_step));
}
