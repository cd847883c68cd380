// Builds the regions of the main window, top to bottom: caption area with the entry
// panel, tool bar, market strip, list area; and the overlays, hidden at start.
#include "TForm1.h"
#include "elidinglabel.h"
#include "glyphbutton.h"
#include "itemsuggestions.h"
#include "palistdrawing.h"
#include "roundrect.h"
#include "stripscroller.h"
#include "touchscroll.h"

#include "widgetkit.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wraps a strip widget in a frameless, transparent scroll area with both bars off, so the parent's
// background shows through. A caller that wants a bar turns it on again afterwards, as the tool
// bar does.
QScrollArea *stripScrollArea(const char *name, QWidget *content)
{
    auto *area = named<QScrollArea>(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size it is given instead of being fitted to the viewport. A strip
    // wider than the area is therefore cut, not squeezed, and can be scrolled.
    area->setWidgetResizable(false);
    area->setWidget(content);
    area->setStyleSheet(QStringLiteral("background: transparent;"));
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to its buttons, not to the strip
    return area;
}

// Puts a line edit into a named frame with a margin-free row layout. The frame can then be placed
// by setGeometry on the entry panel, and the edit fills it. addWidget reparents the edit, which
// was made without a parent, into the frame.
QFrame *editFrame(const char *name, QWidget *parent, QLineEdit *edit)
{
    auto *frame = named<QFrame>(name, parent);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    return frame;
}

} // namespace

// Fills the column top to bottom in call order, so the order of these calls is the order on
// screen. The overlays come last and stay out of the column: as later children of Layout1 they are
// stacked above the regions built before them.
void TForm1::buildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Layout1 carries all regions and overlays. Its events pass through this form's eventFilter
    // first.
    Layout1 = named<QWidget>("Layout1", this);
    Layout1->installEventFilter(this);
    outer->addWidget(Layout1);

    // No margins and no spacing, so the regions sit flush against each other and against the
    // window edge.
    auto *column = new QVBoxLayout(Layout1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildCaptionArea(column);
    buildToolBar(column);
    buildMarketStrip(column);
    buildListArea(column);
    buildOverlays();
}

void TForm1::buildCaptionArea(QVBoxLayout *column)
{
    rect_marktinfo = named<QFrame>("rect_marktinfo", Layout1);
    rect_marktinfo->setFixedHeight(rect_infoHeight_Info);
    rect_marktinfo->setStyleSheet(QStringLiteral("#rect_marktinfo { background: white; }"));
    // The 2-pixel margins let the white background of rect_marktinfo show as a thin border around
    // the dark inner area.
    auto *margin = new QVBoxLayout(rect_marktinfo);
    margin->setContentsMargins(2, 2, 2, 2);
    rect_info_in = named<QFrame>("rect_info_in", rect_marktinfo);
    // These rules reach every label, line edit and tool button below rect_info_in, including those
    // on the entry panel.
    rect_info_in->setStyleSheet(QStringLiteral(
        "#rect_info_in { background: #121111; }"
        "#rect_info_in QLabel { color: white; background: transparent; }"
        "#rect_info_in QLineEdit { background: white; color: black; border: 1px solid #9aa;"
        " border-radius: 3px; padding: 0 4px; }"
        "#rect_info_in QToolButton { color: white; background: transparent; }"));
    margin->addWidget(rect_info_in);
    auto *inner = new QVBoxLayout(rect_info_in);
    inner->setContentsMargins(0, 0, 0, 0);
    // A long market name with its total ends in "…" on a narrow window.
    lbl_info = named<ElidingLabel>("lbl_info", QStringLiteral("Palunka"), rect_info_in);
    lbl_info->setFont(pixelFont(24));
    lbl_info->setAlignment(Qt::AlignCenter);
    inner->addWidget(lbl_info);

    // The entry panel lies over the caption label; its controls sit at fixed places,
    // the item field stretches and the two commit buttons keep to the right edge.
    pnl_eingabe = named<QWidget>("pnl_eingabe", rect_info_in);
    pnl_eingabe->setAutoFillBackground(true);
    pnl_eingabe->setStyleSheet(QStringLiteral("#pnl_eingabe { background: #121111; }"));
    pnl_eingabe->installEventFilter(this);
    rect_info_in->installEventFilter(this);
    pnl_eingabe->hide();

    lbl_menge = named<QLabel>("lbl_menge", QStringLiteral("Menge"), pnl_eingabe);
    lbl_menge->setGeometry(5, 8, 60, 26);
    lbl_artikel = named<QLabel>("lbl_artikel", QStringLiteral("Artikel"), pnl_eingabe);
    lbl_artikel->setGeometry(78, 8, 91, 26);
    for (QLabel *label : {lbl_menge, lbl_artikel})
        label->setFont(pixelFont(16));

    // Made without a parent; editFrame gives it one.
    ed_menge = named<QLineEdit>("ed_menge");
    ed_menge->setFont(pixelFont(20));
    ed_menge->setAlignment(Qt::AlignRight);
    // Only a hint to the input method, such as a touch keyboard. It does not stop other characters
    // typed on a hardware keyboard.
    ed_menge->setInputMethodHints(Qt::ImhDigitsOnly);
    rect_ed_menge = editFrame("rect_ed_menge", pnl_eingabe, ed_menge);
    rect_ed_menge->setGeometry(5, 40, 58, 33);

    ed_artikel = named<QLineEdit>("ed_artikel");
    ed_artikel->setFont(pixelFont(20));
    // Caps the typed name at the store's limit for item names.
    ed_artikel->setMaxLength(Store::itemNameMax);
    // The phone's own word completion would fight the list of names used before.
    ed_artikel->setInputMethodHints(Qt::ImhNoPredictiveText);
    rect_ed_artikel = editFrame("rect_ed_artikel", pnl_eingabe, ed_artikel);
    rect_ed_artikel->setGeometry(75, 40, 230, 33);

    rect_btnleft_btnright = named<QFrame>("rect_btnleft_btnright", pnl_eingabe);
    // The frame spans x 184 to 297 and y 1 to 38, so the arrows sit right of the labels and above
    // the item field, which starts at y 40.
    rect_btnleft_btnright->setGeometry(184, 1, 113, 37);
    rect_btnleft_btnright->setStyleSheet(
        QStringLiteral("#rect_btnleft_btnright { border: 1px solid #666; border-radius: 4px; }"));
    auto *arrows = new QHBoxLayout(rect_btnleft_btnright);
    arrows->setContentsMargins(2, 2, 2, 2);
    btn_left = named<QToolButton>("btn_left", rect_btnleft_btnright);
    btn_left->setText(QStringLiteral("<"));
    btn_right = named<QToolButton>("btn_right", rect_btnleft_btnright);
    btn_right->setText(QStringLiteral(">"));
    // Without focus, Tab skips the arrows. Expanding lets the two buttons share the frame's width
    // equally.
    for (QToolButton *b : {btn_left, btn_right}) {
        b->setFont(pixelFont(20));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrows->addWidget(b);
    }

    lbl_preis = named<QLabel>("lbl_preis", QStringLiteral("Preis"), pnl_eingabe);
    lbl_preis->setGeometry(18, 87, 45, 24);
    lbl_preis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_preis->setFont(pixelFont(16));
    ed_preis = named<QLineEdit>("ed_preis");
    ed_preis->setFont(pixelFont(20));
    ed_preis->setAlignment(Qt::AlignRight);
    // Again only an input-method hint; the price field's typed keys are filtered elsewhere.
    ed_preis->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    rect_preis = editFrame("rect_preis", pnl_eingabe, ed_preis);
    rect_preis->setGeometry(75, 83, 100, 33);

    btn_eingabe_ok = named<GlyphButton>("btn_eingabe_ok", 3, pnl_eingabe);
    // An empty sheet removes any style set on the button itself, leaving only the rules of its
    // parents.
    btn_eingabe_ok->setStyleSheet(QString());
    btn_eingabe_cancel = closeButton("btn_eingabe_cancel", pnl_eingabe);
    itemSuggestions = new ItemSuggestions(*this);

    column->addWidget(rect_marktinfo);
}

void TForm1::buildToolBar(QVBoxLayout *column)
{
    rect_buttons = named<QFrame>("rect_buttons", Layout1);
    rect_buttons->setFixedHeight(70);
    rect_buttons->setStyleSheet(
        QStringLiteral("#rect_buttons { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #fbfdfd, stop:1 #dfe9ec); border-bottom: 1px solid #b8c8cc; }"));
    auto *row = new QHBoxLayout(rect_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The strip is made parentless and handed to the scroll area as its content.
    auto *strip = named<QWidget>("HorzScrollBox1Content");
    HorzScrollBox1 = stripScrollArea("HorzScrollBox1", strip);
    // This overrides the always-off policy of stripScrollArea for this strip only, and keeps the
    // bar 6 pixels thin.
    HorzScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HorzScrollBox1->horizontalScrollBar()->setFixedHeight(6);
    // Stretch 1 gives the strip all the width left beside the 90-pixel Layout2.
    row->addWidget(HorzScrollBox1, 1);

    btn_deleteListe = named<GlyphButton>("btn_deleteListe", 10, strip);
    btn_move = named<GlyphButton>("btn_move", 13, strip);
    btn_delete = named<GlyphButton>("btn_delete", 7, strip);
    btn_edit = named<GlyphButton>("btn_edit", 6, strip);
    btn_neuerEintrag = named<GlyphButton>("btn_neuerEintrag", 9, strip);
    btn_entmakieren = named<GlyphButton>("btn_entmakieren", 11, strip);
    btn_preiseentfernen = named<GlyphButton>("btn_preiseentfernen", 12, strip);
    btn_dringendeSort = named<GlyphButton>("btn_dringendeSort", 21, strip);
    btn_addPrice = named<GlyphButton>("btn_addPrice", 15, strip);
    btn_dummy = named<QWidget>("btn_dummy", strip);

    // Layout2 has no layout of its own; its children are placed by move and setGeometry.
    Layout2 = named<QWidget>("Layout2", rect_buttons);
    Layout2->setFixedWidth(90);
    row->addWidget(Layout2);
    btn_menu = named<GlyphButton>("btn_menu", 16, Layout2);
    btn_menu->move(0, 10);
    // The green and red lamps lie almost exactly on top of each other. With green hidden here,
    // only red shows at start.
    LED_Green = named<RoundRect>("LED_Green", Layout2);
    LED_Green->setGeometry(52, 15, 31, 30);
    LED_Green->setFill(QColor(0x00, 0xFF, 0x00));
    LED_red = named<RoundRect>("LED_red", Layout2);
    LED_red->setGeometry(52, 14, 30, 30);
    LED_red->setFill(QColor(0xFF, 0x00, 0x00));
    for (RoundRect *lamp : {LED_Green, LED_red}) {
        lamp->setCapsule(true);
        lamp->setStroke(QColor(0x40, 0x40, 0x40), 2);
        lamp->setCursor(Qt::PointingHandCursor);
    }
    LED_Green->hide();

    // btn_menu lies outside the strip and is not among the command buttons, so it is sized
    // separately. btn_dummy is shrunk to 1 by 1 pixel.
    for (QWidget *button : commandButtons())
        button->setFixedSize(btn_size);
    btn_menu->setFixedSize(btn_size);
    btn_dummy->setFixedSize(1, 1);
    // On a narrow window the strip is cut: arrows show it, and wheel, mouse and finger move it.
    toolScroller = new StripScroller(HorzScrollBox1);
    // Only the buttons inside the strip are handed to the scroller; btn_menu is not.
    for (QWidget *button : commandButtons())
        toolScroller->watch(button);

    column->addWidget(rect_buttons);
}

void TForm1::buildMarketStrip(QVBoxLayout *column)
{
    Rect_HScrollBox = named<QFrame>("Rect_HScrollBox", Layout1);
    Rect_HScrollBox->setFixedHeight(50);
    Rect_HScrollBox->setStyleSheet(QStringLiteral("#Rect_HScrollBox { background: black; }"));
    auto *box = new QHBoxLayout(Rect_HScrollBox);
    box->setContentsMargins(0, 0, 0, 0);
    marktStrip = named<QWidget>("H_ScrollBoxContent");
    // The strip starts zero wide and 50 high, matching the frame. Since the scroll area does not
    // resize its content, any width must be set on the strip itself.
    marktStrip->resize(0, 50);
    H_ScrollBox = stripScrollArea("H_ScrollBox", marktStrip);
    box->addWidget(H_ScrollBox);
    // Both bars are off for this area, so this scroller is what moves the market strip.
    marktScroller = new StripScroller(H_ScrollBox);
    column->addWidget(Rect_HScrollBox);
}

void TForm1::buildListArea(QVBoxLayout *column)
{
    rect_sgd_palist = named<QWidget>("rect_sgd_palist", Layout1);
    auto *area = new QVBoxLayout(rect_sgd_palist);
    area->setContentsMargins(0, 0, 0, 0);

    // The model is parented to the form and lives as long as it.
    palist = new PaListModel(this);
    sgd_palist = named<PaListView>("sgd_palist", rect_sgd_palist);
    sgd_palist->setHorizontalHeader(new PaListHeader(sgd_palist));
    sgd_palist->setModel(palist);
    sgd_palist->setItemDelegate(new PaListDelegate(sgd_palist));
    sgd_palist->verticalHeader()->hide();
    // Rows keep the height they are given; the hidden vertical header cannot be dragged to change
    // them.
    sgd_palist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgd_palist->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgd_palist->setSelectionMode(QAbstractItemView::SingleSelection);
    sgd_palist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control (a whole row is chosen, single cells never show);
    // the arrow keys move within the list.
    sgd_palist->setTabKeyNavigation(false);
    sgd_palist->setShowGrid(true);
    sgd_palist->setGridStyle(Qt::SolidLine);
    // The visible columns start at 55 + 300 + 85 = 440 pixels. The last section does not stretch,
    // and there is no horizontal bar.
    sgd_palist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-pixel scrolling lets a finger drag from scrollByTouch move the list smoothly rather than
    // a whole row at a time.
    sgd_palist->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgd_palist->setStyleSheet(QStringLiteral("QTableView { gridline-color: #c8c8b4; }"));
    sgd_palist->horizontalHeader()->setStretchLastSection(false);
    sgd_palist->setColumnWidth(PaListModel::col_nr, 50);
    sgd_palist->setColumnWidth(PaListModel::col_urgent, 50);
    sgd_palist->setColumnWidth(PaListModel::col_menge, 55);
    sgd_palist->setColumnWidth(PaListModel::col_artikel, 300);
    sgd_palist->setColumnWidth(PaListModel::Col_preis, 85);
    // Hidden columns keep their widths and their data in the model; they are only not drawn.
    sgd_palist->setColumnHidden(PaListModel::col_nr, true);
    sgd_palist->setColumnHidden(PaListModel::col_urgent, true);
    sgd_palist->installEventFilter(this);
    // In a Qt item view, mouse events go to the viewport and not to the view. The form filters
    // both, getting keys from the view and clicks and drags from the viewport.
    sgd_palist->viewport()->installEventFilter(this);
    scrollByTouch(sgd_palist);
    area->addWidget(sgd_palist);

    // "markieren" lies over the header band of the grid.
    ckb_markmode = named<QCheckBox>("ckb_markmode", QStringLiteral("markieren"), sgd_palist);
    ckb_markmode->setFont(pixelFont(16));
    ckb_markmode->adjustSize();
    ckb_markmode->raise();

    // A short grey hint over an empty list says what to do next.
    lbl_leereListe = named<QLabel>("lbl_leereListe", sgd_palist->viewport());
    lbl_leereListe->setFont(pixelFont(16));
    lbl_leereListe->setStyleSheet(QStringLiteral("color: #8a8a8a; background: transparent;"));
    lbl_leereListe->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_leereListe->setWordWrap(true);
    lbl_leereListe->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbl_leereListe->hide();
    // Only a model reset refreshes the hint through this connection; single row inserts or
    // removals do not trigger it here.
    connect(palist, &QAbstractItemModel::modelReset, this, &TForm1::updateEmptyHint);

    // Stretch 1 gives the list all the height the fixed-height regions above leave free.
    column->addWidget(rect_sgd_palist, 1);
    buildUndoBar();
}

void TForm1::buildOverlays()
{
    // Each overlay is a child of Layout1 at a fixed place and size, outside the column layout. It
    // stays hidden until shown and then covers whatever lies beneath it.
    const auto overlay = [this](const char *name) {
        auto *panel = named<RoundRect>(name, Layout1);
        panel->setRadius(25);
        panel->setFill(QColor(0xF0, 0xFF, 0xFF)); // azure
        panel->setStroke(QColor(0x9c, 0xb4, 0xb8), 1);
        panel->setGeometry(0, 137, 380, 500);
        panel->hide();
        return panel;
    };
    Rect_menu = overlay("Rect_menu");
    rect_info = overlay("rect_info");
    Rect_markwork = overlay("Rect_markwork");
}

// Lists the nine buttons of the tool strip in the order they are created. btn_menu and btn_dummy
// are left out, so the sizing and scroller loops in buildToolBar skip them.
QVector<GlyphButton *> TForm1::commandButtons() const
{
    return {btn_deleteListe,  btn_move,        btn_delete,          btn_edit,
            btn_neuerEintrag, btn_entmakieren, btn_preiseentfernen, btn_dringendeSort,
            btn_addPrice};
}
