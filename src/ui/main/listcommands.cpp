// Commands on the whole list of the chosen market: empty it, remove its prices, sort it,
// clear its marks, and open the entry panel for a free price line.
#include "TForm1.h"
#include "globals.h"
#include "roundrect.h"
#include "textutil.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QStringBuilder>
#include <QTableView>

#include <cmath>

namespace {

// Rows per INSERT or DELETE of a rebuild: few round trips, statements of moderate size.
constexpr size_t rowsPerStatement = 500;

const QString freePriceName = QStringLiteral("# plus Preis");

} // namespace

void TForm1::btn_deleteListeClick()
{
    if (trimBlanks(selectedMarkt).isEmpty())
        return;
    Confirm(
        selectedMarkt + "-Liste leeren?", [this] { deleteListe(); }, [this] { resetView(); });
}

void TForm1::deleteListe()
{
    execSQL(QStringLiteral("delete from ") + tabListe + " where markt=" + quoteSQL(selectedMarkt));
    ShowDatas();
}

void TForm1::btn_preiseentfernenClick()
{
    Confirm(
        "Preise für " + selectedMarkt + " entfernen ?", [this] { preiseEntfernen(); },
        [this] { resetView(); });
}

void TForm1::preiseEntfernen()
{
    const QString sql = QStringLiteral("update ") + tabListe
        + " set preis=0.00 where markt=" + quoteSQL(selectedMarkt);
    PreiseAufNull();
    execSQL(sql);
    ShowDatas();
}

void TForm1::PreiseAufNull()
{
    for (int r = 0; r < palist->rowCount(); ++r) {
        palist->setCell(r, PaListModel::Col_preis, QString());
        palist->setPrice(r, 0);
    }
}

void TForm1::btn_dringendeSortClick()
{
    Confirm(
        QStringLiteral("alphabetisch sortieren?"), [this] { sortAlphabetisch(); },
        [this] { resetView(); });
}

void TForm1::sortAlphabetisch()
{
    // Let the question's dialog disappear before the rebuild; no user input in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sortListe(QStringLiteral("bezeichnung asc"));
}

void TForm1::dringendeSort()
{
    Confirm(
        QStringLiteral("Dringende sortieren?"), [this] { sortDringende(); },
        [this] { resetView(); });
}

void TForm1::sortDringende()
{
    Rect_menu->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sortListe(QStringLiteral("urgent desc,bezeichnung asc"));
}

void TForm1::sortListe(const QString &orderBy)
{
    // The list is shown in stored order, so a sort stores the entries anew in the new
    // order: new numbers, every entry open again, quantity, name, mark and price (to two
    // decimals) kept, the market named exactly as chosen. The store does the rewrite
    // itself in one transaction: it copies exactly the entries it reads (those up to the
    // largest number at the start) behind that number, in order, and deletes exactly
    // those, so no entry outside the read set is ever removed.
    Setstatus(TStatus::none);
    clear_sgd_palist();
    const QString where = QStringLiteral(" where markt = ") + quoteSQL(selectedMarkt);
    bool changed = false;
    try {
        store.transaction([&] {
            qlonglong base = 0;
            {
                ResultSet &rs = openSQL(QStringLiteral("select max(nr) as mx from ") + tabListe);
                base = rs.eof() ? 0 : rs.field(QStringLiteral("mx")).toLongLong();
                Dataset = ResultSet();
            }
            const QString readSet = where + " and nr <= " + QString::number(base);
            const QString insert = QStringLiteral("insert into ") + tabListe
                + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) select ";
            const QString values = QStringLiteral("coalesce(menge,1) as menge, ")
                + "case when urgent=1 then 1 else 0 end as urgent, 0 as isdone, "
                + quoteSQL(selectedMarkt) + " as markt, coalesce(bezeichnung,'') as bezeichnung, "
                + "round(coalesce(preis,0),2) as preis";
            if (store.mysqlActive) {
                execSQL(insert + QString::number(base) + " + row_number() over (order by " + orderBy
                        + ", nr), " + values + " from " + tabListe + readSet);
            } else {
                // SQLite numbers rows in a window slowly; a scratch table filled in order
                // numbers them by its rowid at a third of the cost.
                const QString scratch = QStringLiteral("temp.") + tabListe + "_sort";
                execSQL(QStringLiteral("drop table if exists ") + scratch);
                execSQL(QStringLiteral("create table ") + scratch + " as select " + values
                        + " from " + tabListe + readSet + " order by " + orderBy + ", nr");
                execSQL(insert + QString::number(base) + " + rowid, * from " + scratch
                        + " order by rowid");
                execSQL(QStringLiteral("drop table ") + scratch);
            }
            ResultSet &moved = openSQL(QStringLiteral("select count(*) as cnt from ") + tabListe
                                       + " where nr > " + QString::number(base));
            changed = !moved.eof() && moved.field(QStringLiteral("cnt")).toLongLong() > 0;
            Dataset = ResultSet();
            execSQL(QStringLiteral("delete from ") + tabListe + readSet);
        });
    } catch (const StoreError &) {
        ShowDatas(); // nothing changed: show the list as it is stored
        throw;
    }
    if (changed)
        ShowMarktButtons();

    ShowDatas();
    selectRow(0);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

void TForm1::insertEntries(const QString &markt, const std::vector<NewEntry> &entries)
{
    // The server numbers new rows itself (0 asks for the next value, in row order); the
    // local file gets the largest number + 1 onwards.
    qlonglong next = 0;
    if (!store.mysqlActive) {
        ResultSet &rs = openSQL(QStringLiteral("select max(nr) as mx from ") + tabListe);
        bool ok = false;
        const qlonglong mx
            = rs.eof() ? 0 : rs.field(QStringLiteral("mx")).toString().toLongLong(&ok);
        Dataset = ResultSet();
        next = (ok ? mx : 0) + 1;
    }
    const QString insert = QStringLiteral("insert into ") + tabListe
        + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values ";
    const QString quotedMarkt = quoteSQL(markt);
    for (size_t first = 0; first < entries.size(); first += rowsPerStatement) {
        QString sql = insert;
        sql.reserve(insert.size() + qsizetype(rowsPerStatement) * 120);
        const size_t last = std::min(entries.size(), first + rowsPerStatement);
        for (size_t r = first; r < last; ++r) {
            const NewEntry &e = entries[r];
            if (r > first)
                sql += u',';
            sql += u'(' % QString::number(store.mysqlActive ? 0 : next++) % u", "
                % QString::number(e.menge) % u", " % (e.urgent ? u'1' : u'0') % u", 0, "
                % quotedMarkt % u", " % quoteSQL(e.artikel) % u','
                % QString::number(e.preis, 'g', QLocale::FloatingPointShortest) % u')';
        }
        execSQL(sql);
    }
}

void TForm1::alleEntmarkieren()
{
    execSQL(QStringLiteral("update ") + tabListe
            + " set urgent=0 where markt=" + quoteSQL(selectedMarkt));
}

void TForm1::btn_addPriceClick()
{
    addPrice();
}

void TForm1::addPrice()
{
    // The suffix is the number of free price lines shown, not the highest suffix + 1.
    int count = 0;
    for (int r = 0; r < palist->rowCount(); ++r) {
        if (gridCell(r, PaListModel::col_artikel).left(12) == freePriceName)
            ++count;
    }
    rect_marktinfo->setFixedHeight(130);
    pnl_eingabe->setVisible(true);
    Setstatus(TStatus::insert);
    ed_menge->setText(QStringLiteral("1"));
    ed_artikel->setText(freePriceName + QString::number(count));
    ed_preis->clear();
    ed_preis->setFocus();
}
