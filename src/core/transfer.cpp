#include "transfer.h"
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
};

constexpr Column listeColumns[] = {
    {"nr", Kind::Number},   {"menge", Kind::Number}, {"urgent", Kind::Flag},
    {"isdone", Kind::Flag}, {"markt", Kind::Text},   {"bezeichnung", Kind::Text},
    {"preis", Kind::Price},
};
constexpr Column marktColumns[] = {{"nr", Kind::Number}, {"name", Kind::Text}};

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

// The server writes each row as one ready SQL tuple: the driver then hands over one text
// per row instead of converting every field to a number and back, and the local file
// takes a batch of them as one statement, a third faster than binding the values row by
// row. Texts are quoted by doubling single quotes (the local file takes backslashes
// literally), numbers keep their decimal point, missing flags become 0 and missing names
// empty texts.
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
            parts
                << QStringLiteral("'''', replace(coalesce(%1, ''), '''', ''''''), ''''").arg(name);
            break;
        }
    }
    return QStringLiteral("concat('(', ") + parts.join(QStringLiteral(", ',', ")) + ", ')')";
}

// Copies table from the server into `into` on the local file, batch by batch.
void copyFromServer(Store &store, const QString &table, std::span<const Column> columns,
                    const QString &into, const BatchHook &afterBatch)
{
    QStringList names;
    for (const Column &column : columns)
        names << QString::fromLatin1(column.name);
    ResultSet rs = store.openOn(Target::Server,
                                QStringLiteral("select ") + tupleExpression(columns) + " from "
                                    + table + " order by nr");
    const QString head
        = QStringLiteral("insert into ") + into + " (" + names.join(u',') + ") values ";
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

// Reads table on one store and inserts its rows, batch by batch, into `into` on the
// other. Each batch is one INSERT of many rows with every value bound, prepared once: as
// fast on the server as the same rows written out as text, while execBatch (one round
// trip per row) takes twenty times as long.
void copyTable(Store &store, Target from, Target to, const QString &table,
               std::span<const Column> columns, const QString &into, const BatchHook &afterBatch)
{
    ResultSet rs = store.openOn(from, QStringLiteral("select * from ") + table + " order by nr");
    QStringList names;
    std::vector<int> index;
    for (const Column &column : columns) {
        names << QString::fromLatin1(column.name);
        // A column the source lacks arrives as a missing value.
        index.push_back(rs.indexOf(names.last()));
    }
    const QString head
        = QStringLiteral("insert into ") + into + " (" + names.join(u',') + ") values ";
    const QString rowMarks
        = u'(' + QStringList(qsizetype(columns.size()), QStringLiteral("?")).join(u',') + u')';
    QStringList marks;
    for (int row = 0; row < batchRows; ++row)
        marks << rowMarks;
    PreparedStatement full = store.prepareOn(to, head + marks.join(u','));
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
        if (rows == batchRows) {
            full.exec(values);
        } else {
            store.execOn(to, head + marks.mid(0, rows).join(u','), values);
        }
        if (afterBatch)
            afterBatch();
    }
}

void requireServer(const Store &store)
{
    if (!store.mysqlActive)
        throw StoreError(QStringLiteral("Keine Verbindung zum MySQL-Server."));
}

// Removes scratch tables after a failure. When even that fails (the connection is gone),
// the failure already being reported is the one that matters, and the next copy removes
// the leftovers before it starts.
void dropQuietly(Store &store, const QString &tables)
{
    try {
        store.execOn(Target::Server, QStringLiteral("drop table if exists ") + tables);
    } catch (const StoreError &) { }
}

} // namespace

void serverToLocal(Store &store, const BatchHook &afterBatch)
{
    requireServer(store);
    store.createTables();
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
}

void localToServer(Store &store, const BatchHook &afterBatch)
{
    requireServer(store);
    store.createTables();
    // The server commits on every DROP and CREATE TABLE, so the rows go into scratch
    // tables first; one RENAME, which the server carries out atomically, then swaps them
    // in. Until that moment the server's tables stay as they were.
    const QString listeCopy = tabListe + QStringLiteral("_copy");
    const QString marktCopy = tabMarkt + QStringLiteral("_copy");
    const QString listeOld = tabListe + QStringLiteral("_old");
    const QString marktOld = tabMarkt + QStringLiteral("_old");
    store.execOn(Target::Server,
                 QStringLiteral("drop table if exists ") + listeCopy + ", " + marktCopy + ", "
                     + listeOld + ", " + marktOld);
    try {
        store.execOn(Target::Server, Store::createTableSQL(Target::Server, tabListe, listeCopy));
        store.execOn(Target::Server, Store::createTableSQL(Target::Server, tabMarkt, marktCopy));
        store.transaction(Target::Server, [&] {
            copyTable(store, Target::Local, Target::Server, tabListe, listeColumns, listeCopy,
                      afterBatch);
            copyTable(store, Target::Local, Target::Server, tabMarkt, marktColumns, marktCopy,
                      afterBatch);
        });
        store.execOn(Target::Server,
                     QStringLiteral("rename table ") + tabListe + " to " + listeOld + ", "
                         + listeCopy + " to " + tabListe + ", " + tabMarkt + " to " + marktOld
                         + ", " + marktCopy + " to " + tabMarkt);
    } catch (const StoreError &) {
        dropQuietly(store, listeCopy + ", " + marktCopy);
        throw;
    }
    // The copy is complete; old tables that cannot be dropped now go with the next copy.
    dropQuietly(store, listeOld + ", " + marktOld);
}

} // namespace transfer
