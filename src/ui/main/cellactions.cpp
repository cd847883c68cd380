// Clicks on the list grid: marking, taking a row into the entry panel, moving an entry
// within its list, ticking off and deleting.
#include "TForm1.h"
#include "money.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

void TForm1::sgd_palistCellClick(int Column, int Row)
{
    if (markMode) {
        mark_unmark_Urgents(selectedRow());
        return;
    }
    if (Column == PaListModel::Col_preis || Column == PaListModel::col_menge)
        Setstatus(TStatus::edit);
    if (trimBlanks(gridCell(Row, PaListModel::col_artikel)).isEmpty()) {
        disableRowButtons();
        return;
    }
    btn_move->setEnabled(true);
    btn_delete->setEnabled(true);
    btn_edit->setEnabled(true);

    if (Fstatus == TStatus::edit) {
        editNr = rowNr(Row);
        pnl_eingabe->show();
        lbl_info->hide();
        ed_menge->setText(trimBlanks(gridCell(Row, PaListModel::col_menge)));
        ed_artikel->setText(gridCell(Row, PaListModel::col_artikel));
        // The price comes from the number, not from the display text, so that 1.234,50
        // reaches the field as 1234.50.
        const double price = palist->price(Row);
        ed_preis->setText(gridCell(Row, PaListModel::Col_preis).trimmed().isEmpty()
                              ? QString()
                              : plainPrice(price));
        if (Column == PaListModel::Col_preis) {
            ed_preis->setFocus();
        } else if (Column == PaListModel::col_menge) {
            ed_menge->setFocus();
            ed_menge->deselect();
        } else if (Column == PaListModel::col_artikel) {
            ed_artikel->setFocus();
            ed_artikel->deselect();
        }
    }

    if (zeile_verschieben) {
        const std::optional<qlonglong> source = movingNr();
        const std::optional<qlonglong> target = rowNr(selectedRow());
        if (!source || !target)
            return;
        // The entry takes the place of the clicked one; the store shifts the entries
        // between, and the list is re-read, so the grid never shows a state the store
        // refused.
        if (*target != *source) {
            Setstatus(TStatus::none);
            const SeenList seen = seenList();
            shoppingList.moveWithinList(selectedMarkt, *source, *target, &seen);
        }
        ShowDatas();
    }
}

void TForm1::sgd_palistCellDblClick()
{
    Confirm(
        QStringLiteral("erledigt?"), [this] { markIsdone(); }, [this] { resetView(); });
}

void TForm1::mark_unmark_Urgents(int Row)
{
    if (trimBlanks(gridCell(Row, PaListModel::col_artikel)).isEmpty()) {
        disableRowButtons();
        return;
    }
    const std::optional<qlonglong> nr = rowNr(Row);
    if (!nr)
        return;
    shoppingList.toggleMark(*nr);
    ShowDatas();
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

void TForm1::markIsdone()
{
    if (const std::optional<qlonglong> nr = rowNr(selectedRow())) {
        shoppingList.tickOff(*nr);
        entryLeftList(*nr);
    }
    ShowDatas();
}

void TForm1::deleteDS()
{
    if (const std::optional<qlonglong> nr = rowNr(selectedRow())) {
        shoppingList.remove(*nr);
        entryLeftList(*nr);
    }
    ShowDatas();
}

void TForm1::entryLeftList(qlonglong nr)
{
    // A pending edit or move of that entry has nothing left to act on; going on would
    // write to or move whatever entry is selected next.
    const bool edited = Fstatus == TStatus::edit && editNr == nr;
    const bool moved = Fstatus == TStatus::move && movingNr() == nr;
    if (edited || moved)
        Setstatus(TStatus::none);
}

std::optional<qlonglong> TForm1::movingNr() const
{
    bool ok = false;
    const qlonglong nr = trimBlanks(dsnr).toLongLong(&ok);
    return ok && nr >= 0 ? std::optional<qlonglong>(nr) : std::nullopt;
}
