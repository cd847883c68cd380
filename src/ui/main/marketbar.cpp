// The bar of market buttons under the tool bar.
#include "TForm1.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "stripscroller.h"
#include "textutil.h"

#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>

void TForm1::ShowMarktButtons()
{
    // Each slot is set to null before its button is deleted, and the loops over these vectors skip
    // null slots.
    for (qsizetype i = marktButtons.size() - 1; i >= 0; --i) {
        RoundRect *button = marktButtons[i];
        marktButtons[i] = nullptr;
        marktLabels[i] = nullptr;
        if (button) {
            button->hide();
            delete button;
        }
    }
    marktButtons.clear();
    marktLabels.clear();

    const std::vector<Market> list = markets.all();
    marktButtons.reserve(qsizetype(list.size()));
    marktLabels.reserve(qsizetype(list.size()));

    // Falls back to 50 while the scroll box has no height yet, e.g. before its first layout.
    const int height = Rect_HScrollBox->height() > 0 ? Rect_HScrollBox->height() : 50;
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    for (int j = 0; j < int(list.size()); ++j) {
        auto *button = new RoundRect(marktStrip);
        button->setObjectName(QStringLiteral("btn_markt%1").arg(j));
        button->setRadius(20);
        button->setRadialGradient(true);
        // The first button starts grey and the rest in the unselected fill; ShowDatas repaints
        // them all afterwards.
        button->setFill(QColor::fromRgba(j == 0 ? 0xFFD3D3D3 : 0xFFA0C2C9));
        button->setStroke(QColor(0x30, 0x30, 0x30), 1);
        // Buttons are 110 wide, side by side from x 5: the button with j 2 starts at 225. The
        // strip width 10 + 110 * n leaves 5 on each end.
        button->setGeometry(5 + 110 * j, 2, 110, height);
        button->setCursor(Qt::PointingHandCursor);
        QLabel *label = button->label();
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: black;"));
        label->setText(list[size_t(j)].name);
        button->makeKeyboardButton(list[size_t(j)].name);
        marktScroller->watch(button);
        // The click goes through command(). The lambda holds the button pointer, and the
        // connection ends with the button when it is deleted.
        connect(button, &RoundRect::clicked, this,
                [this, button] { command([this, button] { btn_makt_click(button); }); });
        button->show();
        marktButtons.append(button);
        marktLabels.append(label);
    }
    marktStrip->resize(10 + 110 * int(marktButtons.size()), height);
    // Tab reaches the markets after the tool bar, before the list.
    QWidget *before = LED_red;
    for (RoundRect *button : std::as_const(marktButtons)) {
        setTabOrder(before, button);
        before = button;
    }
    updateEmptyHint();
}

void TForm1::btn_makt_click(QObject *Sender)
{
    actionTapClick(Sender);
}

void TForm1::actionTapClick(QObject *Sender)
{
    // Anything other than a RoundRect sender is ignored.
    auto *button = qobject_cast<RoundRect *>(Sender);
    if (!button)
        return;
    resetMarketButtonLooks();
    // aktuellerMarkt is only set while a move is pending, to the market it started in. Any other
    // mode with a chosen market falls back to none here. A pending move stays pending, so this
    // click names the move's target instead of switching markets.
    if (aktuellerMarkt != trimBlanks(selectedMarkt))
        Setstatus(TStatus::none);
    // The move check comes before the none check, so a move click never also switches
    // selectedMarkt.
    if (Fstatus == TStatus::move) {
        neuer_markt = button->text();
        // The question comes after this click has been handled completely.
        QTimer::singleShot(0, this, [this] { command([this] { askMoveArtikel(); }); });
    }
    if (Fstatus == TStatus::none) {
        selectedMarkt = button->text();
        pnl_eingabe->hide();
        lbl_info->show();
        lbl_info->setText(selectedMarkt);
        Setstatus(TStatus::none);
        ShowDatas();
    }
    // A list with rows gets focus on row 0 in the Menge column. Without rows only the new-entry
    // button stays usable.
    if (palist->rowCount() > 0) {
        if (selectedRow() != 0)
            selectRow(0);
        sgd_palist->setCurrentIndex(palist->index(0, PaListModel::col_menge));
        sgd_palist->scrollTo(sgd_palist->currentIndex());
        sgd_palist->setFocus();
    } else {
        btn_neuerEintrag->setEnabled(true);
        for (GlyphButton *b : {btn_delete, btn_dringendeSort, btn_deleteListe, btn_edit, btn_move,
                               btn_entmakieren, btn_preiseentfernen})
            b->setEnabled(false);
    }
    FormResize();
    // Reads the list again after FormResize.
    ShowDatas();
}

void TForm1::askMoveArtikel()
{
    // Shows the same image index that Setstatus uses for a move while the question is open.
    btn_move->setImageIndex(19);
    // The origin "markwork" is set by Rect_MarkierteinMarktverschiebenClick and chooses moving all
    // marked entries. Any other origin moves the single entry named in Artikelname.
    if (origin != QLatin1String("markwork")) {
        Confirm(
            Artikelname + " nach " + neuer_markt + " verschieben?", [this] { moveArtikel(); },
            [this] { resetView(); });
    } else {
        Confirm(
            "Alle markierten Artikel nach " + neuer_markt + " verschieben?",
            [this] { markierteVerschieben(); }, [this] { resetView(); });
    }
}

void TForm1::moveArtikel()
{
    // Without an nr nothing is moved, but the mode still ends and the list is read again.
    if (const std::optional<qlonglong> nr = movingNr())
        shoppingList.moveToMarket(*nr, neuer_markt);
    Setstatus(TStatus::none);
    ShowDatas();
}
