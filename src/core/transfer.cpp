#include "transfer.h"
#include "backups.h"
#include "globals.h"

#include <QStringList>

#include <cmath>
#include <span>
#include <vector>

namespace transfer {
namespace {

using Target = Store::Target;

// Rows per INSERT: 100,000 rows take a hundred statements, and one statement stays far
// below the server's packet limit even with the longest names.
constexpr int batchRows = 1000;

// The server's error when the account lacks a right on a table.
constexpr int tableAccessDenied = 1142;

// How a source value is written to the target.
enum class Kind {
    Number, // a missing value stays missing
    Flag, // a missing value becomes 0
    Text, // a missing value becomes the empty text
    Price, // a missing or non-finite value becomes 0
};

struct Column
{
    const char *name;
    Kind kind;
    const char *what; // the value in the user's words, for the message about a row at fault
    int maxLength = 0; // of a text on the server
};

constexpr Column listeColumns[] = {
    {"nr", Kind::Number, "Die Nummer"},
    {"menge", Kind::Number, "Die Menge"},
    {"urgent", Kind::Flag, "Die Markierung"},
    {"isdone", Kind::Flag, "Der Erledigt-Vermerk"},
    {"markt", Kind::Text, "Der Marktname", Store::marketNameMax},
    {"bezeichnung", Kind::Text, "Der Artikelname", Store::itemNameMax},
    {"preis", Kind::Price, "Der Preis"},
};
constexpr Column marktColumns[] = {
    {"nr", Kind::Number, "Die Nummer"},
    {"name", Kind::Text, "Der Marktname", Store::marketNameMax},
};

QVariant boundValue(const QVariant &value, Kind kind)
{
    switch (kind) {
    case Kind::Number:
    case Kind::Flag: {
        bool ok = false;
        const qlonglong n = value.isNull() ? 0 : value.toLongLong(&ok);
        if (ok)
            return n;
        return kind == Kind::Flag ? QVariant(qlonglong(0))
                                  : QVariant(QMetaType::fromType<qlonglong>());
    }
    case Kind::Text:
        return value.isNull() ? QStringLiteral("") : value.toString();
    case Kind::Price: {
        bool ok = false;
        const double price = value.isNull() ? 0 : value.toDouble(&ok);
        return ok && std::isfinite(price) ? price : 0.0;
    }
    }
    return {};
}

QStringList columnNames(std::span<const Column> columns)
{
    QStringList names;
    for (const Column &column : columns)
        names << QString::fromLatin1(column.name);
    return names;
}

// The server writes each row as one ready SQL tuple: the driver then hands over one text
// per row instead of converting every field to a number and back, and the local file
// takes a batch of them as one statement, a third faster than binding the values row by
// row. Texts are quoted by doubling single quotes (the local file takes backslashes
// literally) and carry a NUL character as char(0), since the local file would end the
// statement's text there; numbers keep their decimal point, missing flags become 0 and
// missing names empty texts.
QString tupleExpression(std::span<const Column> columns)
{
    QStringList parts;
    for (const Column &column : columns) {
        const QString name = QString::fromLatin1(column.name);
        switch (column.kind) {
        case Kind::Number:
            parts << QStringLiteral("coalesce(%1, 'NULL')").arg(name);
            break;
        case Kind::Flag:
        case Kind::Price:
            parts << QStringLiteral("coalesce(%1, 0)").arg(name);
            break;
        case Kind::Text:
            parts << QStringLiteral("'''', replace(replace(coalesce(%1, ''), '''', ''''''), "
                                    "char(0 using utf8mb4), '''||char(0)||'''), ''''")
                         .arg(name);
            break;
        }
    }
    return QStringLiteral("concat('(', ") + parts.join(QStringLiteral(", ',', ")) + ", ')')";
}

// Copies table from the server into `into` on the local file, batch by batch.
void copyFromServer(Store &store, const QString &table, std::span<const Column> columns,
                    const QString &into, const BatchHook &afterBatch)
{
    ResultSet rs = store.openOn(Target::Server,
                                QStringLiteral("select ") + tupleExpression(columns) + " from "
                                    + table + " order by nr");
    const QString head = QStringLiteral("insert into ") + into + " ("
        + columnNames(columns).join(u',') + ") values ";
    while (!rs.eof()) {
        QString sql = head;
        for (int row = 0; row < batchRows && !rs.eof(); ++row, rs.next()) {
            if (row > 0)
                sql += QStringLiteral(",\n");
            sql += rs.value(0).toString();
        }
        store.execOn(Target::Local, sql);
        if (afterBatch)
            afterBatch();
    }
}

// Server errors that belong to a value of one row, not to the statement or the connection.
bool rowError(int code)
{
    switch (code) {
    case 1048: // a missing value where the column needs one
    case 1062: // a number that is there already
    case 1264: // a number too large
    case 1265: // a value cut short
    case 1292: // a value of the wrong kind
    case 1366: // a character the column's character set lacks
    case 1406: // a text too long
        return true;
    default:
        return false;
    }
}

// A name as the message shows it; a very long one is shortened.
QString shown(const QVariant &value)
{
    const QString text = value.toString();
    return text.size() > 60 ? text.left(59) + QChar(0x2026) : text;
}

// The row as the user knows it: by its number and names.
QString describeRow(std::span<const Column> columns, const QVariantList &row)
{
    QString nr, markt, item, name;
    bool market = false; // a row of table markt
    for (size_t i = 0; i < columns.size(); ++i) {
        const QLatin1String column(columns[i].name);
        const QVariant &value = row[qsizetype(i)];
        if (column == QLatin1String("nr"))
            nr = value.toString();
        else if (column == QLatin1String("markt"))
            markt = shown(value);
        else if (column == QLatin1String("bezeichnung"))
            item = shown(value);
        else if (column == QLatin1String("name")) {
            name = shown(value);
            market = true;
        }
    }
    if (market)
        return QStringLiteral("Der Markt Nr. %1 („%2“)").arg(nr, name);
    return QStringLiteral("Der Eintrag Nr. %1 (Markt „%2“, Artikel „%3“)").arg(nr, markt, item);
}

// Why the server refused the row, in the user's words; the server's own text when it is
// none of the usual reasons.
QString rowReason(const StoreError &error, std::span<const Column> columns, const QVariantList &row)
{
    // The server names the column as 'name' or as `schema`.`table`.`name`.
    const Column *column = nullptr;
    for (const Column &c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (error.text().contains(u'\'' + name + u'\'')
            || error.text().contains(u'`' + name + u'`')) {
            column = &c;
            break;
        }
    }
    const QString what = column ? QString::fromUtf8(column->what) : QStringLiteral("Ein Wert");
    switch (error.code()) {
    case 1062:
        return QStringLiteral("Die Nummer %1 kommt mehrfach vor.").arg(row.first().toString());
    case 1406:
        if (column && column->maxLength > 0)
            return QStringLiteral("%1 ist länger als %2 Zeichen.").arg(what).arg(column->maxLength);
        return what + QStringLiteral(" ist zu lang.");
    case 1366:
        return what + QStringLiteral(" enthält ein Zeichen, das der Server nicht speichern kann.");
    case 1264:
        return what + QStringLiteral(" ist zu groß für den Server.");
    default:
        return error.text();
    }
}

// A batch failed on a value of one of its rows: the batch goes in again row by row, in
// the same transaction and scratch table, to find that row and name it. Only a failed
// copy pays for this search.
[[noreturn]] void reportRowAtFault(Store &store, const QString &head, const QString &rowMarks,
                                   std::span<const Column> columns, const QVariantList &values,
                                   const StoreError &batchError)
{
    PreparedStatement single = store.prepareOn(Target::Server, head + rowMarks);
    const auto width = qsizetype(columns.size());
    for (qsizetype first = 0; first < values.size(); first += width) {
        const QVariantList row = values.mid(first, width);
        try {
            single.exec(row);
        } catch (const StoreError &e) {
            if (!rowError(e.code()))
                throw;
            throw StoreError(describeRow(columns, row)
                                 + QStringLiteral(" passt nicht auf den Server: ")
                                 + rowReason(e, columns, row)
                                 + QStringLiteral("\nDie Daten auf dem Server sind unverändert."),
                             e.code());
        }
    }
    throw batchError;
}

// Reads table on the local file and inserts its rows, batch by batch, into `into` on the
// server. Each batch is one INSERT of many rows with every value bound, prepared once: as
// fast on the server as the same rows written out as text, while execBatch (one round
// trip per row) takes twenty times as long.
void copyToServer(Store &store, const QString &table, std::span<const Column> columns,
                  const QString &into, const BatchHook &afterBatch)
{
    ResultSet rs
        = store.openOn(Target::Local, QStringLiteral("select * from ") + table + " order by nr");
    std::vector<int> index;
    for (const Column &column : columns) {
        // A column the source lacks arrives as a missing value.
        index.push_back(rs.indexOf(QString::fromLatin1(column.name)));
    }
    const QString head = QStringLiteral("insert into ") + into + " ("
        + columnNames(columns).join(u',') + ") values ";
    const QString rowMarks
        = u'(' + QStringList(qsizetype(columns.size()), QStringLiteral("?")).join(u',') + u')';
    QStringList marks;
    for (int row = 0; row < batchRows; ++row)
        marks << rowMarks;
    PreparedStatement full = store.prepareOn(Target::Server, head + marks.join(u','));
    QVariantList values;
    values.reserve(qsizetype(batchRows * columns.size()));
    while (!rs.eof()) {
        values.clear();
        int rows = 0;
        for (; rows < batchRows && !rs.eof(); ++rows, rs.next()) {
            for (size_t i = 0; i < columns.size(); ++i)
                values << boundValue(index[i] < 0 ? QVariant() : rs.value(index[i]),
                                     columns[i].kind);
        }
        try {
            if (rows == batchRows)
                full.exec(values);
            else
                store.execOn(Target::Server, head + marks.mid(0, rows).join(u','), values);
        } catch (const StoreError &e) {
            if (!rowError(e.code()))
                throw;
            reportRowAtFault(store, head, rowMarks, columns, values, e);
        }
        if (afterBatch)
            afterBatch();
    }
}

// Replaces the rows of table by those of its scratch copy (inside the caller's transaction).
void replaceRows(Store &store, const QString &table, std::span<const Column> columns,
                 const QString &copy)
{
    const QString names = columnNames(columns).join(u',');
    store.execOn(Target::Server, QStringLiteral("delete from ") + table);
    store.execOn(Target::Server,
                 QStringLiteral("insert into ") + table + " (" + names + ") select " + names
                     + " from " + copy);
}

void requireServer(const Store &store)
{
    if (!store.mysqlActive)
        throw StoreError(QStringLiteral("Keine Verbindung zum MySQL-Server."));
}

// Removes scratch tables after a failure. When even that fails, or the connection is gone
// (a failed action does not connect again), the failure already being reported is the one
// that matters, and the next copy removes the leftovers before it starts.
void dropQuietly(Store &store, const QString &tables)
{
    if (store.serverLost())
        return;
    try {
        store.execOn(Target::Server, QStringLiteral("drop table if exists ") + tables);
    } catch (const StoreError &) { }
}

} // namespace

QString serverToLocal(Store &store, const BatchHook &afterBatch)
{
    requireServer(store);
    store.createTables();
    Backups backups(store);
    backups.saveLocal(BackupReason::CopyFromServer);
    // SQLite rolls back table drops and creations too, so the whole replacement is one
    // transaction on the local file.
    store.transaction(Target::Local, [&] {
        for (const QString &table : {tabListe, tabMarkt}) {
            store.execOn(Target::Local, QStringLiteral("drop table if exists ") + table);
            store.execOn(Target::Local, Store::createTableSQL(Target::Local, table, table));
        }
        copyFromServer(store, tabListe, listeColumns, tabListe, afterBatch);
        copyFromServer(store, tabMarkt, marktColumns, tabMarkt, afterBatch);
    });
    store.history.clear();
    return backups.prune(Target::Local);
}

QString localToServer(Store &store, const BatchHook &afterBatch)
{
    return replaceServerData(store, BackupReason::CopyFromDevice,
                             [&](const QString &listeInto, const QString &marktInto) {
                                 copyToServer(store, tabListe, listeColumns, listeInto, afterBatch);
                                 copyToServer(store, tabMarkt, marktColumns, marktInto, afterBatch);
                             });
}

void copyServerTable(Store &store, const QString &from, const QString &into)
{
    store.execOn(Target::Server, QStringLiteral("insert into ") + into + " select * from " + from);
}

QString replaceServerData(Store &store, BackupReason reason, const Fill &fill)
{
    requireServer(store);
    store.createTables();
    // The server commits on every DROP and CREATE TABLE, so the rows go into scratch
    // tables first; one RENAME, which the server carries out atomically, then swaps them
    // in and keeps the replaced tables as the backup. Until that moment the server's
    // tables stay as they were.
    const QString listeCopy = tabListe + QStringLiteral("_copy");
    const QString marktCopy = tabMarkt + QStringLiteral("_copy");
    const QString scratch = listeCopy + ", " + marktCopy;
    store.execOn(Target::Server, QStringLiteral("drop table if exists ") + scratch);
    Backups backups(store);
    try {
        try {
            store.execOn(Target::Server,
                         Store::createTableSQL(Target::Server, tabListe, listeCopy));
            store.execOn(Target::Server,
                         Store::createTableSQL(Target::Server, tabMarkt, marktCopy));
        } catch (const StoreError &e) {
            if (e.code() != tableAccessDenied)
                throw;
            throw StoreError(QStringLiteral("Auf dem Server fehlt das Recht, Tabellen anzulegen: "
                                            "%1\nOhne Sicherung wird nichts ersetzt; die Daten "
                                            "auf dem Server sind unverändert.")
                                 .arg(e.text()),
                             e.code());
        }
        store.transaction(Target::Server, [&] { fill(listeCopy, marktCopy); });
        const auto [listeOld, marktOld] = backups.serverNames(reason);
        try {
            store.execOn(Target::Server,
                         QStringLiteral("rename table ") + tabListe + " to " + listeOld + ", "
                             + listeCopy + " to " + tabListe + ", " + tabMarkt + " to " + marktOld
                             + ", " + marktCopy + " to " + tabMarkt);
        } catch (const StoreError &e) {
            if (e.code() != tableAccessDenied)
                throw;
            // An account without the ALTER right cannot swap tables: the replaced rows are
            // copied into the backup tables, then replaced in one transaction, so the copy
            // stays all or nothing.
            store.execOn(Target::Server, Store::createTableSQL(Target::Server, tabListe, listeOld));
            store.execOn(Target::Server, Store::createTableSQL(Target::Server, tabMarkt, marktOld));
            store.transaction(Target::Server, [&] {
                copyServerTable(store, tabListe, listeOld);
                copyServerTable(store, tabMarkt, marktOld);
            });
            store.transaction(Target::Server, [&] {
                replaceRows(store, tabListe, listeColumns, listeCopy);
                replaceRows(store, tabMarkt, marktColumns, marktCopy);
            });
            // The copies stay behind only when the rows were replaced instead of the
            // tables swapped.
            dropQuietly(store, scratch);
        }
    } catch (const StoreError &) {
        dropQuietly(store, scratch);
        throw;
    }
    // The steps recorded before refer to rows that are gone now.
    store.history.clear();
    return backups.prune(Target::Server);
}

} // namespace transfer
