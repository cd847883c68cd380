/*
 * Runs every statement on the market table, and on the entries that carry a market's name, through
 * m_store. Each change builds a StepRecorder, records the affected rows before and after inside a
 * transaction, and pushes it once the transaction has run. rename, removeWithEntries and move
 * first use stillThere, or the fresh list in move, to confirm that the market still has the number
 * and name the caller saw. keepBefore and entriesOf then find and record the market's entries in
 * tabListe, and onEntries applies one UPDATE or DELETE to them in batches.
 */
#include "markets.h"
#include "globals.h"
#include "textutil.h"

#include <algorithm>

const QStringList Markets::defaultNames
    = {QStringLiteral("res."),     QStringLiteral("REWE"),       QStringLiteral("ALDI"),
       QStringLiteral("EDEKA"),    QStringLiteral("Netto"),      QStringLiteral("LIDL"),
       QStringLiteral("Rossmann"), QStringLiteral("Profi Kiel"), QStringLiteral("Philipps")};

namespace {

// byNr selects one market row by its number; allRows selects every row, for steps that record the
// whole table.
const QString byNr = QStringLiteral("nr = ?");
const QString allRows = QStringLiteral("1 = 1");

} // namespace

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
    StepRecorder step(m_store, QStringLiteral("Markt „%1“ angelegt").arg(name));
    qlonglong nr = 0;
    m_store.transaction([&] {
        // The largest number + 1 on the local file: after a delete, the count + 1 may
        // already be taken.
        nr = m_store.mysqlActive
            ? m_store.insertSQL(QStringLiteral("insert into ") + tabMarkt + " (name) values (?)",
                                {name})
            : m_store.insertSQL(QStringLiteral("insert into ") + tabMarkt
                                    + " (nr,name) values ((select coalesce(max(nr), 0) + 1 from "
                                    + tabMarkt + "), ?)",
                                {name});
        // Recorded inside the transaction, so the row kept is the one just inserted under the
        // returned nr.
        step.after(tabMarkt, byNr, {nr});
    });
    step.push();
    return nr;
}

std::optional<QString> Markets::nameOf(qlonglong nr)
{
    ResultSet rs
        = m_store.openSQL(QStringLiteral("select name from ") + tabMarkt + " where nr = ?", {nr});
    if (rs.eof())
        return std::nullopt;
    return rs.value(0).toString();
}

std::vector<qlonglong> Markets::entriesOf(const QString &storedName)
{
    // The store only narrows the rows down; the names are compared here, as the duplicate
    // test compares them. The server's collation alone would also take the entries of
    // another market whose name differs in accents or in the case of other letters
    // (Muller's for Müller).
    const QString key = marketNameKey(storedName);
    std::vector<qlonglong> nrs;
    // The second condition lets the store return rows whose stored name differs only in blanks or
    // case; the loop below then keeps only the true matches.
    for (ResultSet rs = m_store.openSQL(QStringLiteral("select nr, markt from ") + tabListe
                                            + " where markt = ? or UPPER(TRIM(markt)) = ?",
                                        {storedName, key});
         !rs.eof(); rs.next()) {
        const QString markt = rs.value(1).toString();
        // An entry stored as " rewe " has the key "REWE" and stays with the market "REWE"; a row
        // the collation matched that has neither the exact name nor the key is dropped.
        if (markt == storedName || marketNameKey(markt) == key)
            nrs.push_back(rs.value(0).toLongLong());
    }
    return nrs;
}

void Markets::onEntries(const QString &statement, const QVariantList &values,
                        const std::vector<qlonglong> &nrs)
{
    // The bound values already fill part of each statement's limit. With a limit of 999 and one
    // new name, 998 numbers fit per statement, so 2000 entries take three statements (998, 998 and
    // 4). An empty nrs runs no statement.
    const size_t perStatement = size_t(m_store.valuesPerStatement() - values.size());
    for (size_t first = 0; first < nrs.size(); first += perStatement) {
        QVariantList bound = values;
        QStringList marks;
        for (size_t i = first; i < std::min(nrs.size(), first + perStatement); ++i) {
            bound << nrs[i];
            marks << QStringLiteral("?");
        }
        m_store.execSQL(statement + " where nr in (" + marks.join(u',') + u')', bound);
    }
}

bool Markets::stillThere(const Market &market)
{
    const std::optional<QString> stored = nameOf(market.nr);
    // A deleted market yields no name; a renamed one yields a different name. Either case refuses
    // the command.
    return stored && *stored == market.name;
}

std::vector<qlonglong> Markets::keepBefore(StepRecorder &step, const Market &market)
{
    const std::vector<qlonglong> entries = entriesOf(market.name);
    // Called before any change, so the recorded rows hold the old market name and the old entries.
    step.before(tabMarkt, byNr, {market.nr});
    step.beforeNrs(tabListe, entries);
    return entries;
}

bool Markets::rename(const Market &market, const QString &newName)
{
    bool renamed = false;
    StepRecorder step(m_store,
                      QStringLiteral("Markt „%1“ in „%2“ umbenannt").arg(market.name, newName));
    m_store.transaction([&] {
        if (!stillThere(market))
            return;
        const std::vector<qlonglong> entries = keepBefore(step, market);
        m_store.execSQL(QStringLiteral("update ") + tabMarkt + " set name = ? where nr = ?",
                        {newName, market.nr});
        onEntries(QStringLiteral("update ") + tabListe + " set markt = ?", {newName}, entries);
        step.after(tabMarkt, byNr, {market.nr});
        step.afterSameRows(tabListe);
        renamed = true;
    });
    step.push();
    return renamed;
}

bool Markets::removeWithEntries(const Market &market)
{
    bool removed = false;
    // The text stays empty until the number of entries is known, and setText fills it in below.
    StepRecorder step(m_store, QString(), true);
    m_store.transaction([&] {
        if (!stillThere(market))
            return;
        const std::vector<qlonglong> entries = keepBefore(step, market);
        step.setText(entries.empty()
                         ? QStringLiteral("Markt „%1“ gelöscht").arg(market.name)
                         : QStringLiteral("Markt „%1“ mit %2 gelöscht")
                               .arg(market.name,
                                    counted(qsizetype(entries.size()), QStringLiteral("Eintrag"),
                                            QStringLiteral("Einträgen"))));
        // The entries go first and the market row last, all in the same transaction.
        onEntries(QStringLiteral("delete from ") + tabListe, {}, entries);
        m_store.execSQL(QStringLiteral("delete from ") + tabMarkt + " where nr = ?", {market.nr});
        removed = true;
    });
    step.push();
    return removed;
}

bool Markets::move(const Market &fromMarket, const Market &toMarket)
{
    bool moved = false;
    StepRecorder step(m_store, QStringLiteral("Märkte umsortiert"));
    m_store.transaction([&] {
        // Read inside the transaction, so the positions match the rows that the updates below
        // change.
        const std::vector<Market> markets = all();
        QStringList names;
        qsizetype from = -1, to = -1;
        for (const Market &m : markets) {
            // from and to are positions in nr order, and both the number and the name must match.
            if (m.nr == fromMarket.nr && m.name == fromMarket.name)
                from = names.size();
            if (m.nr == toMarket.nr && m.name == toMarket.name)
                to = names.size();
            names << m.name;
        }
        // Another device renamed or deleted one of them: nothing moves, nothing is recorded.
        if (from < 0 || to < 0)
            return;
        step.before(tabMarkt, allRows, {});
        // With names A, B, C, D, moving from 0 to 2 gives B, C, A, D: the rows with nr 1 to 3 take
        // new names, and the fourth row keeps its name and gets no update.
        names.move(from, to);
        for (size_t i = 0; i < markets.size(); ++i) {
            if (markets[i].name != names[qsizetype(i)])
                m_store.execSQL(QStringLiteral("update ") + tabMarkt + " set name = ? where nr = ?",
                                {names[qsizetype(i)], markets[i].nr});
        }
        step.after(tabMarkt, allRows, {});
        moved = true;
    });
    step.push();
    return moved;
}

void Markets::setDefaults()
{
    QStringList rows;
    QVariantList values;
    // Nine defaults give nr 1 to 9 and 18 bound values in one insert.
    for (qsizetype i = 0; i < defaultNames.size(); ++i) {
        rows << QStringLiteral("(?, ?)");
        values << qlonglong(i + 1) << defaultNames[i];
    }
    const QString insert
        = QStringLiteral("insert into ") + tabMarkt + " (nr,name) values " + rows.join(u',');
    StepRecorder step(m_store, QStringLiteral("Voreinstellungen der Märkte gesetzt"));
    if (m_store.mysqlActive) {
        // TRUNCATE commits by itself on the server (and numbers from 1 again afterwards);
        // the insert is one statement.
        step.before(tabMarkt, allRows, {});
        // Runs outside a transaction, since TRUNCATE commits by itself; the step still records the
        // rows before and after.
        m_store.execSQL(QStringLiteral("truncate table ") + tabMarkt);
        m_store.execSQL(insert, values);
        step.after(tabMarkt, allRows, {});
    } else {
        m_store.transaction([&] {
            step.before(tabMarkt, allRows, {});
            // The local table is dropped and created anew rather than emptied, inside one
            // transaction, so that a failure leaves the old markets in place.
            m_store.execSQL(QStringLiteral("drop table if exists ") + tabMarkt);
            m_store.execSQL(Store::createTableSQL(Store::Target::Local, tabMarkt, tabMarkt));
            m_store.execSQL(insert, values);
            step.after(tabMarkt, allRows, {});
        });
    }
    step.push();
}
