#include "storecases.h"
#include "globals.h"
#include "textutil.h"

#include <QTest>

void addStoreColumn()
{
    QTest::addColumn<bool>("server");
}

void rejectOnPalist(FormFixture &f, const QString &event, const QString &condition)
{
    Store &store = f.form().store;
    if (store.mysqlActive)
        store.execSQL(QStringLiteral("create trigger palunka_reject before %1 on palist for each "
                                     "row begin if %2 then signal sqlstate '45000' set "
                                     "message_text = 'abgelehnt'; end if; end")
                          .arg(event, condition));
    else
        store.execSQL(QStringLiteral("create trigger palunka_reject before %1 on palist for each "
                                     "row when %2 begin select raise(abort, 'abgelehnt'); end")
                          .arg(event, condition));
}

QString palistDump(FormFixture &f)
{
    QString out;
    ResultSet rs = f.form().store.openSQL(
        QStringLiteral("select nr, menge, urgent, isdone, markt, bezeichnung, preis from ")
        + tabListe + " order by nr");
    for (; !rs.eof(); rs.next()) {
        QStringList row;
        for (int i = 0; i < 7; ++i)
            row << (i == 6 ? QString::number(rs.value(i).toDouble(), 'f', 2)
                           : rs.value(i).toString());
        out += row.join(u'|') + u'\n';
    }
    return out;
}

void addManyEntries(FormFixture &f, const QString &markt, int first, int count)
{
    QStringList rows;
    for (int i = first; i < first + count; ++i)
        rows << QStringLiteral("(%1,1,0,0,%2,%3,0)")
                    .arg(i)
                    .arg(quoteSQL(markt),
                         quoteSQL(QStringLiteral("Artikel %1").arg(i, 5, 10, QLatin1Char('0'))));
    f.form().store.execSQL(QStringLiteral("insert into ") + tabListe
                           + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values "
                           + rows.join(u','));
}
