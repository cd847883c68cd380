// The modes of the main window and the tool-bar operations that start or end them.
#include "TForm1.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "textutil.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// The order matters. Command buttons are first enabled only for none, and a blank market then
// disables them all in any mode. For move, btn_move is enabled again afterwards so the same button
// can end the move.
void TForm1::Setstatus(TStatus value)
{
    Fstatus = value;
    for (GlyphButton *button : commandButtons())
        button->setEnabled(value == TStatus::none);

    if (value == TStatus::none) {
        btn_move->setImageIndex(13);
        lbl_info->setText(trimBlanks(selectedMarkt).isEmpty() ? QStringLiteral("Palunka")
                                                              : selectedMarkt);
        zeile_verschieben = false;
        aktuellerMarkt.clear();
        // "-1" means no entry is being moved; a move puts the row's nr here.
        dsnr = QStringLiteral("-1");
        // A pending move of the marked entries ends with every return to normal viewing.
        origin.clear();
        rect_marktinfo->setFixedHeight(rect_infoHeight_Info);
        pnl_eingabe->hide();
        lbl_info->show();
    }
    if (trimBlanks(selectedMarkt).isEmpty()) {
        btn_move->setImageIndex(13);
        for (GlyphButton *button : commandButtons())
            button->setEnabled(false);
    }
    if (value == TStatus::edit) {
        btn_move->setImageIndex(13);
        lbl_info->setText(QStringLiteral("bearbeiten"));
        zeile_verschieben = false;
        aktuellerMarkt.clear();
        rect_marktinfo->setFixedHeight(rect_infoHeight_Eingabe);
    }
    if (value == TStatus::insert) {
        btn_move->setImageIndex(13);
        lbl_info->setText(selectedMarkt + " " + "Neuer Eintrag");
        zeile_verschieben = false;
        aktuellerMarkt.clear();
        rect_marktinfo->setFixedHeight(rect_infoHeight_Eingabe);
    }
    if (value == TStatus::move) {
        btn_move->setImageIndex(19);
        lbl_info->setText(QStringLiteral("verschieben"));
        btn_move->setEnabled(true);
        zeile_verschieben = true;
        // The move follows the entry by its number, whatever happens to the rows meanwhile.
        dsnr = gridCell(selectedRow(), PaListModel::col_nr);
        // actionTapClick compares this market with selectedMarkt to tell whether a click still
        // belongs to the move.
        aktuellerMarkt = trimBlanks(selectedMarkt);
        rect_marktinfo->setFixedHeight(rect_infoHeight_Info);
    }
}

// Every Confirm in these files uses this as its answer for no: it closes the menu, ends any mode
// and reads the list again.
void TForm1::resetView()
{
    Rect_menu->hide();
    btn_move->setImageIndex(13);
    Setstatus(TStatus::none);
    ShowDatas();
}

// Setstatus runs first because it would enable these buttons again.
void TForm1::disableRowButtons()
{
    Setstatus(TStatus::none);
    btn_move->setEnabled(false);
    btn_delete->setEnabled(false);
    btn_edit->setEnabled(false);
}

void TForm1::neuerEintrag()
{
    pnl_eingabe->show();
    Setstatus(TStatus::insert);
    ed_menge->setText(QStringLiteral("1"));
    ed_preis->clear();
    ed_artikel->clear();
    ed_artikel->setFocus();
}

void TForm1::editToggle()
{
    if (Fstatus == TStatus::none) {
        Setstatus(TStatus::edit);
        lbl_info->setText(QStringLiteral("bearbeiten"));
        // Replays a cell click on the selected row so that the edit mode acts on it.
        sgd_palistCellClick(0, selectedRow());
    } else if (Fstatus == TStatus::edit) {
        Setstatus(TStatus::none);
    }
}

void TForm1::action_Delete()
{
    const QString name = trimBlanks(gridCell(selectedRow(), PaListModel::col_artikel));
    // Blank rows, such as the padding rows, have no name and get no question.
    if (name.isEmpty())
        return;
    Confirm(
        name + " löschen?", [this] { deleteDS(); }, [this] { resetView(); });
}

void TForm1::moveToggle()
{
    if (Fstatus == TStatus::none) {
        Setstatus(TStatus::move); // takes the selected entry's nr
        // Remembered for the question text in askMoveArtikel.
        Artikelname = gridCell(selectedRow(), PaListModel::col_artikel);
        lbl_info->setText(QStringLiteral("verschieben"));
        sgd_palistCellClick(0, selectedRow());
    } else if (Fstatus == TStatus::move) {
        Setstatus(TStatus::none);
        pnl_eingabe->hide();
        lbl_info->show();
        lbl_info->setText(selectedMarkt);
        ShowDatas();
        sgd_palist->setFocus();
    }
}

void TForm1::ckb_markmodeChange()
{
    // Only mirrors the check box; markMode is read elsewhere.
    markMode = ckb_markmode->isChecked();
}
