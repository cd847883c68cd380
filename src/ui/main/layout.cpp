// Adapting the window to its size: the tool bar's spacing, the list's columns and the
// three overlay panels.
#include "TForm1.h"
#include "glyphbutton.h"
#include "palistdrawing.h"
#include "roundrect.h"
#include "widgetkit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

void TForm1::FormResize()
{
    min_rowcount = 1;
    const int step = btn_size.width() + 20;
    const int y = (rect_buttons->height() - btn_size.height()) / 2;
    sgd_palist->setColumnWidth(PaListModel::Col_preis, 85);

    const double fit = double(sgd_palist->height()) / double(std::max(RowHeight_win, 1));
    const int allowance = palist->rowCount() > fit ? 22 : 0;
    const int markedWidth = sgd_palist->isColumnHidden(PaListModel::col_urgent)
        ? 0
        : sgd_palist->columnWidth(PaListModel::col_urgent);

    const bool prices = pricesShown();
    int i = 0;
    const auto place = [&](QWidget *w) { w->move(i * step + 5, y); };
    if (prices) {
        btn_addPrice->move(5, y);
        i = 1;
    }
    for (QWidget *w : {static_cast<QWidget *>(btn_deleteListe), static_cast<QWidget *>(btn_move),
                       static_cast<QWidget *>(btn_delete), static_cast<QWidget *>(btn_edit),
                       static_cast<QWidget *>(btn_neuerEintrag)}) {
        place(w);
        ++i;
    }
    place(btn_entmakieren);
    if (prices)
        ++i;
    place(btn_preiseentfernen);
    ++i;
    place(btn_dringendeSort);
    ++i;
    btn_menu->move(5, y);
    btn_dummy->move(i * step, y);
    HorzScrollBox1->widget()->resize(i * step + 1, rect_buttons->height());

    const int gridWidth = sgd_palist->width() - 2 * sgd_palist->frameWidth();
    const int priceWidth = prices ? sgd_palist->columnWidth(PaListModel::Col_preis) : 0;
    sgd_palist->setColumnWidth(PaListModel::col_artikel,
                               std::max(50,
                                        gridWidth - sgd_palist->columnWidth(PaListModel::col_menge)
                                            - priceWidth - markedWidth - allowance));

    // A finger finds it over the whole height of the header band.
    ckb_markmode->setMinimumHeight(phoneSized() ? 40 : 0);
    ckb_markmode->adjustSize();
    // On a narrow window it keeps clear of the item column's title, over the price title's
    // free left part if need be.
    const auto *header = static_cast<const PaListHeader *>(sgd_palist->horizontalHeader());
    const int titleEnd = header->x() + header->titleRight(PaListModel::col_artikel);
    const int x
        = std::min(std::max(titleEnd + 6, gridWidth - priceWidth - ckb_markmode->width() - 14),
                   gridWidth - ckb_markmode->width());
    ckb_markmode->move(x, sgd_palist->frameWidth() + (40 - ckb_markmode->height()) / 2);
}

bool TForm1::phoneSized() const
{
    return width() < designWidth;
}

void TForm1::Layout1Resize()
{
    int height = 500;
    if (Layout1->height() - 20 < 500)
        height = Layout1->height() - 20;
    // A phone's screen is narrower than the panels' 380: they keep a margin there as well.
    const int width = std::min(380, Layout1->width() - 20);
    const QRect bounds((Layout1->width() - width) / 2, (Layout1->height() - height) / 2, width,
                       height);
    for (RoundRect *panel : {Rect_menu, rect_info, Rect_markwork})
        panel->setGeometry(bounds);
    for (QToolButton *close : {btn_menuClose, SpeedButton2})
        sizeCloseButton(close, phoneSized());
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Layout1)
            Layout1Resize();
        else if (watched == pnl_eingabe)
            placeEntryPanel();
        else if (watched == rect_info_in)
            pnl_eingabe->setGeometry(rect_info_in->rect()); // lies over the caption label
        else if (watched == sgd_palist)
            FormResize();
        else if (watched == sgd_palist->viewport())
            updateEmptyHint(); // the viewport has its new size only now
        else if (watched == rect_sgd_palist)
            placeUndoBar();
    }
    return QWidget::eventFilter(watched, event);
}
