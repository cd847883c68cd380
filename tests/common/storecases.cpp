/*
 * Test helpers that prepare and read back whichever store is active, local file or server, through
 * the Store's own execSQL and openSQL. They add a rejecting trigger in either SQL dialect, dump
 * the list table as text, insert many or single entries, insert markets and read one column.
 * seedEntry and seedMarkets look up max(nr) before inserting, so calls made one after another keep
 * the numbers rising without gaps.
 */
#include "storecases.h"
#include "globals.h"
#include "textutil.h"

#include <QTest>

void addStoreColumn()
{
    // Only the column is added; the caller adds rows that carry its extra columns.
    QTest::addColumn<bool>("server");
}

void rejectOn(Store &store, const QString &table, const QString &event, const QString &condition)
{
    // mysqlActive picks the dialect. MySQL needs BEGIN … IF … SIGNAL SQLSTATE '45000', while
    // SQLite takes a WHEN clause and RAISE(ABORT); both triggers use the same fixed name.
    if (store.mysqlActive)
        store.execSQL(QStringLiteral("create trigger palunka_reject before %1 on %2 for each row "
                                     "begin if %3 then signal sqlstate '45000' set "
                                     "message_text = 'abgelehnt'; end if; end")
                          .arg(event, table, condition));
    else
        store.execSQL(QStringLiteral("create trigger palunka_reject before %1 on %2 for each row "
                                     "when %3 begin select raise(abort, 'abgelehnt'); end")
                          .arg(event, table, condition));
}

QString palistDump(Store &store)
{
    QString out;
    // The seven columns are listed in a fixed order, which the loop bound of 7 below relies on.
    ResultSet rs = store.openSQL(
        QStringLiteral("select nr, menge, urgent, isdone, markt, bezeichnung, preis from ")
        + tabListe + " order by nr");
    for (; !rs.eof(); rs.next()) {
        QStringList row;
        // Column 6 (preis) is formatted with two decimals, so both stores give the same text
        // whatever type they return: 1234.5 becomes "1234.50".
        for (int i = 0; i < 7; ++i)
            row << (i == 6 ? QString::number(rs.value(i).toDouble(), 'f', 2)
                           : rs.value(i).toString());
        // Fields are joined with '|' and every row ends in '\n'; an empty table gives an empty
        // string.
        out += row.join(u'|') + u'\n';
    }
    return out;
}

void addManyEntries(Store &store, const QString &markt, int first, int count)
{
    // Text values are quoted with quoteSQL rather than bound. The name is zero-padded to five
    // digits, so i = 42 gives "Artikel 00042"; menge is 1 and the other numbers are 0.
    QStringList rows;
    for (int i = first; i < first + count; ++i)
        rows << QStringLiteral("(%1,1,0,0,%2,%3,0)")
                    .arg(i)
                    .arg(quoteSQL(markt),
                         quoteSQL(QStringLiteral("Artikel %1").arg(i, 5, 10, QLatin1Char('0'))));
    store.execSQL(QStringLiteral("insert into ") + tabListe
                  + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values " + rows.join(u','));
}

namespace {

qlonglong nextNr(Store &store, const QString &table)
{
    ResultSet rs = store.openSQL(QStringLiteral("select max(nr) from ") + table);
    // max(nr) is NULL on an empty table, which gives 1; otherwise max + 1, so a largest nr of 7
    // gives 8.
    return rs.eof() || rs.isNull(0) ? 1 : rs.value(0).toLongLong() + 1;
}

} // namespace

qlonglong seedEntry(Store &store, const QString &markt, const QString &name, int menge,
                    double preis, int urgent, int isdone)
{
    const qlonglong nr = nextNr(store, tabListe);
    // Values are bound in the same order as the column list.
    store.execSQL(QStringLiteral("insert into ") + tabListe
                      + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                        "values (?, ?, ?, ?, ?, ?, ?)",
                  {nr, menge, urgent, isdone, markt, name, preis});
    return nr;
}

void seedMarkets(Store &store, const QStringList &names)
{
    // The maximum is read once and then counted up locally: with largest nr 3, two names get 4 and
    // 5.
    qlonglong nr = nextNr(store, tabMarkt);
    for (const QString &name : names)
        store.execSQL(QStringLiteral("insert into ") + tabMarkt + " (nr,name) values (?, ?)",
                      {nr++, name});
}

QStringList column(Store &store, const QString &sql)
{
    QStringList out;
    // Reads every row and keeps only column 0 as text.
    for (ResultSet rs = store.openSQL(sql); !rs.eof(); rs.next())
        out << rs.value(0).toString();
    return out;
}
