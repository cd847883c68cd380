#include "shoppinglist.h"
#include "globals.h"
#include "textutil.h"

namespace {

// An entry counts as open unless its done flag is 1; a missing flag is open.
const QString openEntry = QStringLiteral("(isdone is null or isdone <> 1)");

const QString byNr = QStringLiteral("nr = ?");

QString entries(qsizetype count)
{
    return counted(count, QStringLiteral("Eintrag"), QStringLiteral("Einträge"));
}

// The item name of the entry nr as the step read it before the change, quoted.
QString nameBefore(const StepRecorder &step, qlonglong nr)
{
    return u'„' + step.valueBefore(tabListe, nr, QStringLiteral("bezeichnung")).toString() + u'“';
}

} // namespace

ShoppingList::Condition ShoppingList::inMarket(const QString &markt) const
{
    if (!m_store.mysqlActive)
        return {QStringLiteral("markt = ?"), {markt}};
    // The server's collation takes "Bär" and "bar " for "Bar"; a list holds its market's
    // exact name, as on the local file. The index narrows the rows, the bytes decide.
    return {QStringLiteral("(markt = ? and cast(convert(markt using utf8mb4) as binary) = "
                           "cast(? as binary))"),
            {markt, markt}};
}

void ShoppingList::setInMarket(const QString &assignment, const QString &markt, const QString &text)
{
    const Condition market = inMarket(markt);
    StepRecorder step(m_store, text);
    m_store.transaction([&] {
        step.before(tabListe, market.sql, market.values);
        m_store.execSQL(QStringLiteral("update ") + tabListe + " set " + assignment + " where "
                            + market.sql,
                        market.values);
        step.after(tabListe, market.sql, market.values);
    });
    step.push();
}

void ShoppingList::onEntry(qlonglong nr, const QString &sql, const QVariantList &values,
                           const std::function<QString(const StepRecorder &)> &text,
                           bool removedOrMoved)
{
    StepRecorder step(m_store, QString(), removedOrMoved);
    m_store.transaction([&] {
        step.before(tabListe, byNr, {nr});
        step.setText(text(step));
        m_store.execSQL(sql, values);
        step.after(tabListe, byNr, {nr});
    });
    step.push();
}

MarketList ShoppingList::read(const QString &markt)
{
    MarketList list;
    const Condition market = inMarket(markt);
    const auto readAll = [&] {
        if (m_store.mysqlActive)
            list.marker = changeMarker(markt);
        ResultSet rs = m_store.openSQL(QStringLiteral("select nr, menge, urgent, isdone, "
                                                      "bezeichnung, preis from ")
                                           + tabListe + " where " + market.sql + " order by nr",
                                       market.values);
        for (; !rs.eof(); rs.next()) {
            const QVariant menge = rs.value(1);
            const double preis = rs.value(5).toDouble();
            // Ticked-off entries count in the total although they are not shown.
            list.total += menge.toInt() * preis;
            if (rs.value(3).toInt() == 1)
                continue;
            Entry entry;
            entry.nr = rs.value(0).toLongLong();
            if (!rs.isNull(1))
                entry.menge = menge.toLongLong();
            entry.urgent = rs.value(2).toInt() == 1;
            entry.bezeichnung = rs.value(4).toString();
            entry.preis = preis;
            list.open.push_back(std::move(entry));
        }
    };
    // On the server, the marker and the rows come from one consistent view of the data.
    if (m_store.mysqlActive)
        m_store.transaction(readAll);
    else
        readAll();
    return list;
}

ChangeMarker ShoppingList::changeMarker(const QString &markt)
{
    if (!m_store.mysqlActive)
        return {};
    // A count and a sum of checksums over the rows: any value changed, added or removed
    // changes it, in one pass over the market's rows through its index.
    const Condition market = inMarket(markt);
    ResultSet rs = m_store.openSQL(
        QStringLiteral("select (select concat(count(*), ':', coalesce(sum(crc32(concat_ws('|', "
                       "nr, coalesce(menge, '-'), coalesce(urgent, '-'), coalesce(isdone, '-'), "
                       "coalesce(bezeichnung, '-'), coalesce(preis, '-')))), 0)) from ")
            + tabListe + " where " + market.sql
            + QStringLiteral("), (select concat(count(*), ':', coalesce(sum(crc32(concat_ws('|', "
                             "nr, coalesce(name, '-')))), 0)) from ")
            + tabMarkt + "), now()",
        market.values);
    return {rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toDateTime(),
            m_store.serverConnections()};
}

std::optional<ChangeMarker> ShoppingList::changes(ChangeMarker &seen, const QString &markt)
{
    if (!m_store.mysqlActive || !seen.known())
        return std::nullopt;
    // The server notes the second of the last commit to each table (none for a table not
    // written since it started). Nothing written in or after the second seen was read
    // means nothing changed since; anything else, or a new connection (the server may
    // have been away and back), needs the marker.
    ResultSet rs = m_store.openSQL(
        QStringLiteral("select (select update_time from information_schema.tables where "
                       "table_schema = database() and table_name = ?), (select update_time from "
                       "information_schema.tables where table_schema = database() and "
                       "table_name = ?)"),
        {tabListe, tabMarkt});
    const QDateTime listWritten = rs.value(0).toDateTime();
    const QDateTime marketsWritten = rs.value(1).toDateTime();
    QDateTime seenSecond = seen.at;
    seenSecond.setTime(
        QTime(seen.at.time().hour(), seen.at.time().minute(), seen.at.time().second()));
    const auto before
        = [&](const QDateTime &written) { return !written.isValid() || written < seenSecond; };
    if (seen.connection == m_store.serverConnections() && before(listWritten)
        && before(marketsWritten))
        return std::nullopt;
    ChangeMarker now = changeMarker(markt);
    if (now == seen) {
        seen.at = now.at;
        return std::nullopt;
    }
    return now;
}

void ShoppingList::verify(const SeenList *seen)
{
    if (seen && seen->marker.known() && m_store.mysqlActive
        && changeMarker(seen->markt).list != seen->marker.list)
        throw ListChangedError();
}

ItemMemory ShoppingList::itemMemory(const QString &markt)
{
    const Condition here = inMarket(markt);
    // Names group by their exact text (the server's collation would take "Bär" for "bar");
    // the memory merges spellings itself, the same way on both stores.
    const QString exactName = m_store.mysqlActive
        ? QStringLiteral("cast(bezeichnung as binary)")
        : QStringLiteral("bezeichnung");
    ResultSet rs = m_store.openSQL(
        QStringLiteral("select p.bezeichnung, g.uses, g.lastnr, g.herenr, g.openhere, p.menge, "
                       "p.preis from (select count(*) uses, max(nr) lastnr, max(case when ")
            + here.sql + " then nr else 0 end) herenr, max(case when " + here.sql + " and "
            + openEntry + " then 1 else 0 end) openhere from " + tabListe
            + " where bezeichnung <> '' group by " + exactName + ") g join " + tabListe
            + " p on p.nr = case when g.herenr > 0 then g.herenr else g.lastnr end",
        here.values + here.values);
    std::vector<UsedItem> used;
    for (; !rs.eof(); rs.next()) {
        UsedItem item;
        item.name = rs.value(0).toString();
        item.uses = rs.value(1).toLongLong();
        item.lastNr = rs.value(2).toLongLong();
        item.hereNr = rs.value(3).toLongLong();
        item.openHere = rs.value(4).toInt() == 1;
        if (!rs.isNull(5))
            item.menge = rs.value(5).toLongLong();
        item.preis = rs.value(6).toDouble();
        used.push_back(std::move(item));
    }
    return ItemMemory(std::move(used));
}

qlonglong ShoppingList::add(const QString &markt, const NewEntry &entry)
{
    const QVariantList values
        = {entry.menge, entry.urgent ? 1 : 0, markt, entry.artikel, entry.preis};
    StepRecorder step(m_store, u'„' + entry.artikel + QStringLiteral("“ hinzugefügt"));
    qlonglong nr = 0;
    m_store.transaction([&] {
        nr = m_store.mysqlActive
            ? m_store.insertSQL(QStringLiteral("insert into ") + tabListe
                                    + " (menge,urgent,isdone,markt,bezeichnung,preis) "
                                      "values (?, ?, 0, ?, ?, ?)",
                                values)
            : m_store.insertSQL(QStringLiteral("insert into ") + tabListe
                                    + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values "
                                      "((select coalesce(max(nr), 0) + 1 from "
                                    + tabListe + "), ?, ?, 0, ?, ?, ?)",
                                values);
        step.after(tabListe, byNr, {nr});
    });
    step.push();
    return nr;
}

bool ShoppingList::isListed(qlonglong nr, const QString &markt)
{
    const Condition market = inMarket(markt);
    ResultSet rs = m_store.openSQL(QStringLiteral("select count(*) from ") + tabListe
                                       + " where nr = ? and " + openEntry + " and " + market.sql,
                                   QVariantList {nr} + market.values);
    return !rs.eof() && rs.value(0).toLongLong() > 0;
}

bool ShoppingList::change(qlonglong nr, const QString &markt, qlonglong menge,
                          const QString &artikel, double preis)
{
    bool changed = false;
    StepRecorder step(m_store, QString());
    m_store.transaction([&] {
        if (!isListed(nr, markt))
            return;
        step.before(tabListe, byNr, {nr});
        step.setText(nameBefore(step, nr) + QStringLiteral(" geändert"));
        m_store.execSQL(QStringLiteral("update ") + tabListe
                            + " set menge = ?, bezeichnung = ?, preis = ? where nr = ?",
                        {menge, artikel, preis, nr});
        step.after(tabListe, byNr, {nr});
        changed = true;
    });
    step.push();
    return changed;
}

void ShoppingList::remove(qlonglong nr)
{
    onEntry(
        nr, QStringLiteral("delete from ") + tabListe + " where nr = ?", {nr},
        [nr](const StepRecorder &s) { return nameBefore(s, nr) + QStringLiteral(" gelöscht"); },
        true);
}

void ShoppingList::tickOff(qlonglong nr)
{
    onEntry(
        nr, QStringLiteral("update ") + tabListe + " set isdone = 1 where nr = ?", {nr},
        [nr](const StepRecorder &s) { return nameBefore(s, nr) + QStringLiteral(" erledigt"); },
        true);
}

void ShoppingList::toggleMark(qlonglong nr)
{
    onEntry(nr,
            QStringLiteral("update ") + tabListe
                + " set urgent = case when urgent = 1 then 0 else 1 end where nr = ?",
            {nr}, [nr](const StepRecorder &s) {
                return s.valueBefore(tabListe, nr, QStringLiteral("urgent")).toInt() == 1
                    ? QStringLiteral("Markierung von %1 aufgehoben").arg(nameBefore(s, nr))
                    : nameBefore(s, nr) + QStringLiteral(" markiert");
            });
}

void ShoppingList::moveToMarket(qlonglong nr, const QString &markt)
{
    onEntry(
        nr, QStringLiteral("update ") + tabListe + " set markt = ? where nr = ?", {markt, nr},
        [nr, markt](const StepRecorder &s) {
            return QStringLiteral("%1 nach %2 verschoben").arg(nameBefore(s, nr), markt);
        },
        true);
}

bool ShoppingList::moveWithinList(const QString &markt, qlonglong fromNr, qlonglong toNr,
                                  const SeenList *seen)
{
    if (fromNr == toNr)
        return false;
    const qlonglong low = std::min(fromNr, toNr);
    const qlonglong high = std::max(fromNr, toNr);
    const Condition market = inMarket(markt);
    const QString rangeWhere = market.sql + " and nr between ? and ? and " + openEntry;
    const QString range = QStringLiteral(" from ") + tabListe + " where " + rangeWhere;
    const QVariantList rangeValues = market.values + QVariantList {low, high};
    bool moved = false;
    StepRecorder step(m_store, QString(), true);
    m_store.transaction([&] {
        verify(seen);
        {
            // Both entries still there, and the moved one's name for the undo step.
            ResultSet both = m_store.openSQL(
                QStringLiteral("select count(*), max(case when nr = ? then bezeichnung end)")
                    + range + " and nr in (?, ?)",
                QVariantList {fromNr} + rangeValues + QVariantList {low, high});
            if (both.eof() || both.value(0).toLongLong() != 2)
                return;
            step.setText(u'„' + both.value(1).toString() + QStringLiteral("“ verschoben"));
        }
        // One UPDATE on the rows as they are now: moving up, every entry's contents go to
        // the next open entry's number and the moved (last) one's to the first; moving
        // down, to the previous one's number and the moved (first) one's to the last.
        step.before(tabListe, rangeWhere, rangeValues);
        const bool up = fromNr > toNr;
        const QString shifted = QStringLiteral("select coalesce(") + (up ? "lead" : "lag")
            + "(nr) over (order by nr), ?) as target, menge, bezeichnung, urgent, preis" + range;
        const QString sql = m_store.mysqlActive
            ? QStringLiteral("update ") + tabListe + " p join (" + shifted
                + ") v on p.nr = v.target set p.menge = v.menge, p.bezeichnung = v.bezeichnung, "
                  "p.urgent = v.urgent, p.preis = v.preis"
            : QStringLiteral("update ") + tabListe
                + " set menge = v.menge, bezeichnung = v.bezeichnung, urgent = v.urgent, "
                  "preis = v.preis from ("
                + shifted + ") as v where " + tabListe + ".nr = v.target";
        m_store.execSQL(sql, QVariantList {up ? low : high} + rangeValues);
        step.after(tabListe, rangeWhere, rangeValues);
        moved = true;
    });
    step.push();
    return moved;
}

void ShoppingList::deleteWhere(const QString &where, const QVariantList &values,
                               const SeenList *seen)
{
    StepRecorder step(m_store, QString(), true);
    m_store.transaction([&] {
        verify(seen);
        step.before(tabListe, where, values);
        step.setText(entries(step.beforeCount(tabListe)) + QStringLiteral(" gelöscht"));
        m_store.execSQL(QStringLiteral("delete from ") + tabListe + " where " + where, values);
    });
    step.push();
}

void ShoppingList::empty(const QString &markt, const SeenList *seen)
{
    const Condition market = inMarket(markt);
    deleteWhere(market.sql, market.values, seen);
}

void ShoppingList::removePrices(const QString &markt)
{
    setInMarket(QStringLiteral("preis = 0.00"), markt, QStringLiteral("Preise entfernt"));
}

bool ShoppingList::sort(const QString &markt, SortOrder order, const SeenList *seen)
{
    // The list is shown in stored order, so a sort stores the entries anew in the new
    // order. The store does the rewrite itself: it copies exactly the entries it reads
    // (those up to the largest number at the start) behind that number, in order, and
    // deletes exactly those, so no entry outside the read set is ever removed.
    const QString orderBy = order == SortOrder::Alphabetical
        ? QStringLiteral("bezeichnung asc")
        : QStringLiteral("urgent desc, bezeichnung asc");
    bool sorted = false;
    StepRecorder step(m_store, QStringLiteral("Liste sortiert"), true);
    m_store.transaction([&] {
        verify(seen);
        qlonglong base = 0;
        {
            ResultSet rs = m_store.openSQL(QStringLiteral("select max(nr) from ") + tabListe);
            base = rs.eof() ? 0 : rs.value(0).toLongLong();
        }
        const Condition market = inMarket(markt);
        const QString readWhere = market.sql + " and nr <= ?";
        const QString readSet = QStringLiteral(" from ") + tabListe + " where " + readWhere;
        const QVariantList readValues = market.values + QVariantList {base};
        step.before(tabListe, readWhere, readValues);
        const QString insert = QStringLiteral("insert into ") + tabListe
            + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) select ";
        const QString values = QStringLiteral(
            "coalesce(menge, 1) as menge, case when urgent = 1 then 1 else 0 end as urgent, "
            "0 as isdone, ? as markt, coalesce(bezeichnung, '') as bezeichnung, "
            "round(coalesce(preis, 0), 2) as preis");
        if (m_store.mysqlActive) {
            m_store.execSQL(insert + "? + row_number() over (order by " + orderBy + ", nr), "
                                + values + readSet,
                            QVariantList {base, markt} + readValues);
        } else {
            // SQLite numbers rows in a window slowly; a scratch table filled in order
            // numbers them by its rowid at a third of the cost.
            const QString scratch = QStringLiteral("temp.") + tabListe + "_sort";
            m_store.execSQL(QStringLiteral("drop table if exists ") + scratch);
            m_store.execSQL(QStringLiteral("create table ") + scratch + " as select " + values
                                + readSet + " order by " + orderBy + ", nr",
                            QVariantList {markt} + readValues);
            m_store.execSQL(insert + "? + rowid, * from " + scratch + " order by rowid", {base});
            m_store.execSQL(QStringLiteral("drop table ") + scratch);
        }
        {
            ResultSet copied = m_store.openSQL(
                QStringLiteral("select count(*) from ") + tabListe + " where nr > ?", {base});
            sorted = !copied.eof() && copied.value(0).toLongLong() > 0;
        }
        m_store.execSQL(QStringLiteral("delete") + readSet, readValues);
        step.after(tabListe, QStringLiteral("nr > ?"), {base});
    });
    step.push();
    return sorted;
}

void ShoppingList::markAll(const QString &markt)
{
    setInMarket(QStringLiteral("urgent = 1"), markt, QStringLiteral("Alle markiert"));
}

void ShoppingList::unmarkAll(const QString &markt)
{
    setInMarket(QStringLiteral("urgent = 0"), markt,
                QStringLiteral("Alle Markierungen aufgehoben"));
}

void ShoppingList::deleteMarked(const QString &markt, const SeenList *seen)
{
    const Condition market = inMarket(markt);
    deleteWhere(market.sql + QStringLiteral(" and urgent = 1"), market.values, seen);
}

void ShoppingList::restoreDone(const QString &markt)
{
    setInMarket(QStringLiteral("isdone = 0"), markt, QStringLiteral("Liste wiederhergestellt"));
}

void ShoppingList::moveMarked(const QString &markt, const SeenList *seen)
{
    // Deliberately across all markets: the marked entries of every list go along.
    StepRecorder step(m_store, QString(), true);
    m_store.transaction([&] {
        verify(seen);
        step.before(tabListe, QStringLiteral("urgent = 1"), {});
        step.setText(QStringLiteral("%1 nach %2 verschoben")
                         .arg(entries(step.beforeCount(tabListe)), markt));
        m_store.execSQL(QStringLiteral("update ") + tabListe
                            + " set markt = ?, urgent = 0 where urgent = 1",
                        {markt});
        step.afterSameRows(tabListe);
    });
    step.push();
}
