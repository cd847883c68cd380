// The list of the chosen market in the grid, and its price total in the caption.
#include "TForm1.h"
#include "globals.h"
#include "roundrect.h"
#include "textutil.h"

#include <QLabel>
#include <QLocale>
#include <QTableView>

void TForm1::resetMarketButtonLooks()
{
    for (RoundRect *button : std::as_const(marktButtons)) {
        if (!button)
            continue;
        button->setFill(QColor::fromRgba(0xFFA0C2C9));
        button->setRadialGradient(true);
        button->setStrokeThickness(1);
    }
}

void TForm1::ShowDatas()
{
    resetMarketButtonLooks();
    for (qsizetype i = 0; i < marktButtons.size(); ++i) {
        if (marktButtons[i] && marktLabels[i] && marktLabels[i]->text() == selectedMarkt)
            marktButtons[i]->setFill(QColor::fromRgba(0xFF00FF00));
    }

    const int keepRow = selectedRow();
    clear_sgd_palist();
    ResultSet &rs = openSQL(QStringLiteral("select * from ") + tabListe
                            + " where markt = " + quoteSQL(selectedMarkt));
    const int iNr = rs.indexOf(QStringLiteral("nr"));
    const int iMenge = rs.indexOf(QStringLiteral("menge"));
    const int iUrgent = rs.indexOf(QStringLiteral("urgent"));
    const int iIsdone = rs.indexOf(QStringLiteral("isdone"));
    const int iName = rs.indexOf(QStringLiteral("bezeichnung"));
    const int iPreis = rs.indexOf(QStringLiteral("preis"));

    std::vector<PaRow> rows;
    double total = 0;
    const QLocale locale;
    for (; !rs.eof(); rs.next()) {
        const QVariant menge = rs.value(iMenge);
        const double preis = rs.value(iPreis).toDouble();
        if (rs.value(iIsdone).toInt() != 1) {
            PaRow row;
            row.cells[PaListModel::col_nr] = rs.value(iNr).toString();
            row.cells[PaListModel::col_menge] = menge.toString();
            row.cells[PaListModel::col_artikel] = rs.value(iName).toString();
            row.cells[PaListModel::col_urgent] = rs.value(iUrgent).toString();
            row.cells[PaListModel::Col_preis] = formatPrice(preis, locale);
            row.price = preis;
            rows.push_back(std::move(row));
        }
        // Ticked-off entries count in the total although they are not shown.
        total += menge.toInt() * preis;
    }
    Dataset = ResultSet();
    if (int(rows.size()) < min_rowcount)
        rows.resize(size_t(min_rowcount));
    palist->setRows(std::move(rows));
    if (palist->rowCount() > 0)
        sgd_palist->setCurrentIndex(
            palist->index(std::clamp(keepRow, 0, palist->rowCount() - 1), 0));

    if (pricesShown())
        lbl_info->setText(selectedMarkt + " " + " " + locale.toString(total, 'f', 2) + " €");
}

void TForm1::clear_sgd_palist()
{
    palist->clear();
}

int TForm1::selectedRow() const
{
    const QModelIndex current = sgd_palist->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TForm1::selectRow(int row)
{
    if (row < 0 || row >= palist->rowCount())
        return;
    const int column = std::max(sgd_palist->currentIndex().column(), 0);
    sgd_palist->setCurrentIndex(palist->index(row, column));
}

QString TForm1::gridCell(int row, int column) const
{
    return palist->cell(row, column);
}
