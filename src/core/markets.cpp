#include "markets.h"
#include "globals.h"
#include "textutil.h"

const QStringList Markets::defaultNames
    = {QStringLiteral("res."),     QStringLiteral("REWE"),       QStringLiteral("ALDI"),
       QStringLiteral("EDEKA"),    QStringLiteral("Netto"),      QStringLiteral("LIDL"),
       QStringLiteral("Rossmann"), QStringLiteral("Profi Kiel"), QStringLiteral("Philipps")};

QString marketNameKey(const QString &name)
{
    return upperAscii(trimBlanks(name));
}

std::vector<Market> Markets::all()
{
    std::vector<Market> markets;
    for (ResultSet rs
         = m_store.openSQL(QStringLiteral("select nr, name from ") + tabMarkt + " order by nr");
         !rs.eof(); rs.next())
        markets.push_back({rs.value(0).toLongLong(), rs.value(1).toString()});
    return markets;
}

qlonglong Markets::add(const QString &name)
{
    if (m_store.mysqlActive)
        return m_store.insertSQL(QStringLiteral("insert into ") + tabMarkt + " (name) values (?)",
                                 {name});
    // The largest number + 1: after a delete, the count + 1 may already be taken.
    return m_store.insertSQL(QStringLiteral("insert into ") + tabMarkt
                                 + " (nr,name) values ((select coalesce(max(nr), 0) + 1 from "
                                 + tabMarkt + "), ?)",
                             {name});
}

std::optional<QString> Markets::nameOf(qlonglong nr)
{
    ResultSet rs
        = m_store.openSQL(QStringLiteral("select name from ") + tabMarkt + " where nr = ?", {nr});
    if (rs.eof())
        return std::nullopt;
    return rs.value(0).toString();
}

QString Markets::entriesOf()
{
    return QStringLiteral("(markt = ? or UPPER(TRIM(markt)) = ?)");
}

QVariantList Markets::entriesOfValues(const QString &storedName)
{
    return {storedName, marketNameKey(storedName)};
}

void Markets::rename(qlonglong nr, const QString &newName)
{
    m_store.transaction([&] {
        const std::optional<QString> stored = nameOf(nr);
        if (!stored)
            return;
        m_store.execSQL(QStringLiteral("update ") + tabMarkt + " set name = ? where nr = ?",
                        {newName, nr});
        m_store.execSQL(QStringLiteral("update ") + tabListe + " set markt = ? where "
                            + entriesOf(),
                        QVariantList {newName} + entriesOfValues(*stored));
    });
}

void Markets::removeWithEntries(qlonglong nr)
{
    m_store.transaction([&] {
        const std::optional<QString> stored = nameOf(nr);
        if (!stored)
            return;
        m_store.execSQL(QStringLiteral("delete from ") + tabListe + " where " + entriesOf(),
                        entriesOfValues(*stored));
        m_store.execSQL(QStringLiteral("delete from ") + tabMarkt + " where nr = ?", {nr});
    });
}

bool Markets::move(qlonglong fromNr, qlonglong toNr)
{
    bool moved = false;
    m_store.transaction([&] {
        const std::vector<Market> markets = all();
        QStringList names;
        qsizetype from = -1, to = -1;
        for (const Market &m : markets) {
            if (m.nr == fromNr)
                from = names.size();
            if (m.nr == toNr)
                to = names.size();
            names << m.name;
        }
        if (from < 0 || to < 0)
            return;
        names.move(from, to);
        for (size_t i = 0; i < markets.size(); ++i) {
            if (markets[i].name != names[qsizetype(i)])
                m_store.execSQL(QStringLiteral("update ") + tabMarkt + " set name = ? where nr = ?",
                                {names[qsizetype(i)], markets[i].nr});
        }
        moved = true;
    });
    return moved;
}

void Markets::setDefaults()
{
    QStringList rows;
    QVariantList values;
    for (qsizetype i = 0; i < defaultNames.size(); ++i) {
        rows << QStringLiteral("(?, ?)");
        values << qlonglong(i + 1) << defaultNames[i];
    }
    const QString insert
        = QStringLiteral("insert into ") + tabMarkt + " (nr,name) values " + rows.join(u',');
    if (m_store.mysqlActive) {
        // TRUNCATE commits by itself on the server; the insert is one statement.
        m_store.execSQL(QStringLiteral("truncate table ") + tabMarkt);
        m_store.execSQL(insert, values);
    } else {
        m_store.transaction([&] {
            m_store.execSQL(QStringLiteral("drop table if exists ") + tabMarkt);
            m_store.execSQL(Store::createTableSQL(Store::Target::Local, tabMarkt, tabMarkt));
            m_store.execSQL(insert, values);
        });
    }
}
