// The list of the chosen market in the grid, and its price total in the caption.
#include "TForm1.h"
#include "roundrect.h"
#include "textutil.h"

#include <QLabel>
#include <QLocale>
#include <QTableView>

// Puts every market button back to the common unselected look: the same fill, a radial gradient
// and a stroke of 1. Null slots are skipped. ShowDatas calls it first and then paints only the
// chosen market's button green.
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
        // marktButtons and marktLabels are parallel vectors, so the same index gives a button and
        // its label. A button counts as chosen when its label's text equals selectedMarkt, and
        // every button with that text turns green.
        if (marktButtons[i] && marktLabels[i] && marktLabels[i]->text() == selectedMarkt)
            marktButtons[i]->setFill(QColor::fromRgba(0xFF00FF00));
    }

    // The current row is taken before the grid is cleared, because clearing loses it. It is
    // clamped back in afterwards: keepRow 7 with 5 rows gives row 4, and keepRow -1 (no selection)
    // gives row 0.
    const int keepRow = selectedRow();
    clear_sgd_palist();
    const MarketList list = shoppingList.read(selectedMarkt);
    // Remembers which state of the store the grid now shows; checkForChanges compares later
    // answers against this marker.
    seenMarker = list.marker;
    std::vector<PaRow> rows;
    // min_rowcount is clamped at 0 before the cast, so a negative value cannot become a huge
    // size_t reservation.
    rows.reserve(std::max(list.open.size(), size_t(std::max(min_rowcount, 0))));
    const QLocale locale;
    for (const Entry &entry : list.open) {
        PaRow row;
        row.cells[PaListModel::col_nr] = QString::number(entry.nr);
        row.cells[PaListModel::col_menge] = entry.menge ? QString::number(*entry.menge) : QString();
        row.cells[PaListModel::col_artikel] = entry.bezeichnung;
        row.cells[PaListModel::col_urgent]
            = entry.urgent ? QStringLiteral("1") : QStringLiteral("0");
        row.cells[PaListModel::Col_preis] = formatPrice(entry.preis, locale);
        row.price = entry.preis;
        rows.push_back(std::move(row));
    }
    // Short lists are padded with blank rows. With 3 entries and a min_rowcount of 10, 7 blank
    // rows follow. Blank rows have no col_nr text, so rowNr returns nullopt for them.
    if (int(rows.size()) < min_rowcount)
        rows.resize(size_t(min_rowcount));
    palist->setRows(std::move(rows));
    if (palist->rowCount() > 0)
        sgd_palist->setCurrentIndex(
            palist->index(std::clamp(keepRow, 0, palist->rowCount() - 1), 0));

    // The caption gets the total only when prices are shown; otherwise lbl_info keeps its text.
    if (pricesShown())
        lbl_info->setText(selectedMarkt + " " + " " + locale.toString(list.total, 'f', 2) + " €");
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
    // Out-of-range rows are ignored. The current column is kept, or column 0 when there is no
    // current index (column -1 is raised to 0).
    if (row < 0 || row >= palist->rowCount())
        return;
    const int column = std::max(sgd_palist->currentIndex().column(), 0);
    sgd_palist->setCurrentIndex(palist->index(row, column));
}

QString TForm1::gridCell(int row, int column) const
{
    return palist->cell(row, column);
}

std::optional<qlonglong> TForm1::rowNr(int row) const
{
    if (row < 0 || row >= palist->rowCount())
        return std::nullopt;
    bool ok = false;
    // An empty cell, text that is not a number, or a negative number all give nullopt. Blank
    // padding rows and the row -1 of no selection therefore have no nr.
    const qlonglong nr = trimBlanks(gridCell(row, PaListModel::col_nr)).toLongLong(&ok);
    if (!ok || nr < 0)
        return std::nullopt;
    return nr;
}

void TForm1::showSelectedEntry(std::optional<qlonglong> nr)
{
    // Does nothing when nr is empty; when no row carries that nr, the selection stays as it was.
    for (int r = 0; nr && r < palist->rowCount(); ++r) {
        if (rowNr(r) == nr) {
            selectRow(r);
            break;
        }
    }
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

QString TForm1::emptyListHint() const
{
    if (marktButtons.isEmpty())
        return QStringLiteral("Noch keine Märkte – Menü ☰ → Märkte verwalten");
    // No markets at all wins first. Otherwise an empty list shows as row 0 having no nr, because
    // an empty list still has blank padding rows.
    if (!trimBlanks(selectedMarkt).isEmpty() && !rowNr(0))
        return QStringLiteral("Keine Einträge – + fügt einen hinzu");
    return {};
}

void TForm1::updateEmptyHint()
{
    if (!lbl_leereListe)
        return; // not built yet
    const QString hint = emptyListHint();
    lbl_leereListe->setText(hint);
    // Below the blank row an empty list keeps.
    const QWidget *viewport = sgd_palist->viewport();
    // The hint starts one row height plus 12 below the top, under the single blank row.
    const int top = RowHeight_win + 12;
    // Margins of 12 on each side; the height is capped at 80 and neither size goes below 0.
    lbl_leereListe->setGeometry(12, top, std::max(0, viewport->width() - 24),
                                std::max(0, std::min(80, viewport->height() - top)));
    lbl_leereListe->setVisible(!hint.isEmpty());
}
