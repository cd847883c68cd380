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
    sortListe(QStringLiteral("select * from ") + tabListe
              + " where markt = " + quoteSQL(selectedMarkt) + " order by bezeichnung asc");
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
    sortListe(QStringLiteral("select * from ") + tabListe + " where markt = "
              + quoteSQL(selectedMarkt) + " order by urgent desc,bezeichnung asc");
}

void TForm1::sortListe(const QString &sql)
{
    // The list is shown in stored order, so a sort stores the entries anew in the new
    // order: new numbers, every entry open again, quantity, name, mark and price (to two
    // decimals) kept, the market named exactly as chosen. The grid is re-read at the end;
    // the rows travel as read, prices as numbers, never as display text.
    Setstatus(TStatus::none);
    std::vector<NewEntry> entries;
    std::vector<qlonglong> numbers; // of the entries read
    {
        ResultSet &rs = openSQL(sql);
        const int iNr = rs.indexOf(QStringLiteral("nr"));
        const int iMenge = rs.indexOf(QStringLiteral("menge"));
        const int iUrgent = rs.indexOf(QStringLiteral("urgent"));
        const int iName = rs.indexOf(QStringLiteral("bezeichnung"));
        const int iPreis = rs.indexOf(QStringLiteral("preis"));
        for (; !rs.eof(); rs.next()) {
            numbers.push_back(rs.value(iNr).toLongLong());
            const QVariant menge = rs.value(iMenge);
            entries.push_back({menge.isNull() ? 1 : menge.toLongLong(), rs.value(iName).toString(),
                               std::round(rs.value(iPreis).toDouble() * 100.0) / 100.0,
                               rs.value(iUrgent).toInt() == 1});
        }
        Dataset = ResultSet();
    }

    if (!entries.empty()) {
        // Exactly the entries read are deleted (by number) and stored again, all or
        // nothing.
        store.transaction([&] {
            for (size_t first = 0; first < numbers.size(); first += rowsPerStatement) {
                QString list;
                const size_t last = std::min(numbers.size(), first + rowsPerStatement);
                for (size_t r = first; r < last; ++r) {
                    if (r > first)
                        list += u',';
                    list += QString::number(numbers[r]);
                }
                execSQL(QStringLiteral("delete from ") + tabListe + " where nr in (" + list + ")");
            }
            insertEntries(selectedMarkt, entries);
        });
        ShowMarktButtons();
    }

    selectRow(0);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
    ShowDatas();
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
