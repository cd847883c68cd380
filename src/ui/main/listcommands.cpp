// Commands on the whole list of the chosen market: empty it, remove its prices, sort it,
// clear its marks, and open the entry panel for a free price line.
#include "TForm1.h"
#include "globals.h"
#include "roundrect.h"
#include "textutil.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>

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
    // order: new numbers, every entry open again, quantity, name, mark and price kept.
    Setstatus(TStatus::none);
    clear_sgd_palist();

    std::vector<PaRow> rows;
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
            PaRow row;
            row.price = rs.value(iPreis).toDouble();
            row.cells[PaListModel::col_nr] = rs.value(iNr).toString();
            row.cells[PaListModel::col_menge] = rs.value(iMenge).toString();
            row.cells[PaListModel::col_artikel] = rs.value(iName).toString();
            row.cells[PaListModel::col_urgent] = rs.value(iUrgent).toString();
            row.cells[PaListModel::Col_preis] = formatPrice(row.price);
            rows.push_back(std::move(row));
        }
        Dataset = ResultSet();
    }

    if (!rows.empty()) {
        // Exactly the entries read are deleted (by number) and stored again, all or
        // nothing; the price travels as the number, never as display text.
        std::vector<NewEntry> entries;
        entries.reserve(rows.size());
        for (const PaRow &row : rows)
            entries.push_back(
                {row.cells[PaListModel::col_menge], row.cells[PaListModel::col_artikel],
                 QString::number(row.price, 'f', 2), row.cells[PaListModel::col_urgent]});
        palist->setRows(std::move(rows));
        try {
            store.transaction([&] {
                for (size_t first = 0; first < numbers.size(); first += rowsPerStatement) {
                    QString list;
                    const size_t last = std::min(numbers.size(), first + rowsPerStatement);
                    for (size_t r = first; r < last; ++r)
                        list += (r > first ? QStringLiteral(",") : QString())
                            + QString::number(numbers[r]);
                    execSQL(QStringLiteral("delete from ") + tabListe + " where nr in (" + list
                            + ")");
                }
                insertEntries(selectedMarkt, entries);
            });
        } catch (const StoreError &) {
            // Nothing changed in the store; show it as it is.
            ShowDatas();
            throw;
        }
        ShowMarktButtons();
    }

    selectRow(0);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
    ShowDatas();
}

void TForm1::insertEntries(const QString &markt, const std::vector<NewEntry> &entries)
{
    // Everything after the number, for each entry, checked before anything is written.
    std::vector<QString> tails;
    tails.reserve(entries.size());
    for (const NewEntry &e : entries) {
        QString quantity = e.menge;
        QString price = e.preis;
        QString message;
        if (!checkEntryNumbers(quantity, price, message))
            throw StoreError(message);
        const QString flag = trimBlanks(e.urgent) == QLatin1String("1") ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
        tails.push_back(", " + quantity + ", " + flag + ", " + "0, " + quoteSQL(markt) + ", "
                        + quoteSQL(e.artikel) + "," + price + ")");
    }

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
    for (size_t first = 0; first < tails.size(); first += rowsPerStatement) {
        QString sql = insert;
        const size_t last = std::min(tails.size(), first + rowsPerStatement);
        for (size_t r = first; r < last; ++r) {
            if (r > first)
                sql += u',';
            sql += u'(' + QString::number(store.mysqlActive ? 0 : next++) + tails[r];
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
