// The markets screen's window: its controls, placement and closing. The operations on
// table markt are in maerkteops.cpp.
#include "Tfrm_maerkte.h"
#include "TForm1.h"
#include "glyphbutton.h"
#include "marktheader.h"

#include "widgetkit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

Tfrm_maerkte::Tfrm_maerkte(TForm1 *owner)
    : QWidget(owner, Qt::Window)
    , m_main(owner)
{
    setObjectName(QStringLiteral("frm_maerkte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Märkte"));
    buildWindow();
    connectSignals();
    resize(480, 600);
}

QToolButton *Tfrm_maerkte::toolButton(const char *name, int imageIndex, int x, GlyphButton **glyph)
{
    auto *button = new QToolButton(HorzScrollBox1->widget());
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, 8, 40, 40);
    // The picture only shows; the button around it takes the clicks.
    auto *picture = new GlyphButton(imageIndex, button);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setGeometry(3, 3, 34, 34);
    if (glyph)
        *glyph = picture;
    return button;
}

void Tfrm_maerkte::buildWindow()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(48);
    ToolBar1->setStyleSheet(QStringLiteral(
        "#ToolBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdfd,"
        " stop:1 #dfe9ec); border-bottom: 1px solid #b8c8cc; }"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 0, 4, 0);
    lbl_info = new QLabel(QStringLiteral("Märkte verwalten"), ToolBar1);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));
    lbl_info->setFont(pixelFont(30, true));
    lbl_info->setAlignment(Qt::AlignCenter);
    bar->addWidget(lbl_info);
    column->addWidget(ToolBar1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(57);
    auto *row = new QHBoxLayout(Panel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("HorzScrollBox1Content"));
    strip->resize(350, 57);
    HorzScrollBox1 = new QScrollArea(Panel2);
    HorzScrollBox1->setObjectName(QStringLiteral("HorzScrollBox1"));
    HorzScrollBox1->setFrameShape(QFrame::NoFrame);
    HorzScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HorzScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HorzScrollBox1->setWidgetResizable(false);
    HorzScrollBox1->setWidget(strip);
    row->addWidget(HorzScrollBox1, 1);

    btn_save = toolButton("btn_save", 4, 11, &gly_save);
    gly_save->setObjectName(QStringLiteral("gly_save"));
    btn_defaults = toolButton("btn_defaults", 18, 79);
    btn_defaults->setToolTip(QStringLiteral("Voreinstellungen setzen?"));
    btn_move = toolButton("btn_move", 13, 134, &gly_move);
    gly_move->setObjectName(QStringLiteral("gly_move"));
    btn_move->setToolTip(QStringLiteral("Artikel verschieben"));
    btn_delete = toolButton("btn_delete", 7, 188);
    btn_bearbeiten = toolButton("btn_bearbeiten", 6, 245);
    btn_neuerEintrag = toolButton("btn_neuerEintrag", 9, 301);

    // The close button keeps to the top right corner of the panel.
    auto *corner = new QVBoxLayout;
    corner->setContentsMargins(0, 2, 4, 0);
    btn_close = closeButton("btn_close", Panel2);
    corner->addWidget(btn_close);
    corner->addStretch(1);
    row->addLayout(corner);
    column->addWidget(Panel2);

    sgd_markt = new QTableWidget(0, 2, this);
    sgd_markt->setObjectName(QStringLiteral("sgd_markt"));
    sgd_markt->setHorizontalHeader(new MarktHeader(sgd_markt));
    sgd_markt->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Markt")});
    sgd_markt->horizontalHeader()->setStretchLastSection(true);
    sgd_markt->setColumnWidth(0, 41);
    sgd_markt->verticalHeader()->hide();
    sgd_markt->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgd_markt->verticalHeader()->setDefaultSectionSize(60);
    sgd_markt->setFont(pixelFont(20));
    sgd_markt->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgd_markt->setSelectionMode(QAbstractItemView::SingleSelection);
    sgd_markt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgd_markt->setShowGrid(true);
    sgd_markt->setStyleSheet(QStringLiteral("QTableWidget::item { padding-left: 4px; }"));
    sgd_markt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(sgd_markt, 1);
}

void Tfrm_maerkte::connectSignals()
{
    connect(btn_save, &QToolButton::clicked, this, [this] { btn_saveClick(); });
    connect(btn_defaults, &QToolButton::clicked, this, [this] { btn_defaultsClick(); });
    connect(btn_move, &QToolButton::clicked, this, [this] { btn_moveClick(); });
    connect(btn_delete, &QToolButton::clicked, this, [this] { btn_deleteClick(); });
    connect(btn_bearbeiten, &QToolButton::clicked, this, [this] { btn_bearbeitenClick(); });
    connect(btn_neuerEintrag, &QToolButton::clicked, this, [this] { btn_neuerEintragClick(); });
    connect(btn_close, &QToolButton::clicked, this, [this] { btn_closeClick(); });
    connect(sgd_markt, &QTableWidget::cellClicked, this,
            [this](int row, int) { sgd_marktCellClick(row); });
    // Queued: the main window's switch or copy has finished before the grid is read again.
    connect(m_main, &TForm1::storeChanged, this, &Tfrm_maerkte::storeChanged, Qt::QueuedConnection);
}

void Tfrm_maerkte::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void Tfrm_maerkte::FormShow()
{
    // As tall as the work area, 480 wide, centred horizontally at the top.
    QScreen *screen = m_main->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 480, 800);
    resize(480, work.height());
    move(work.left() + int(std::lround((work.width() - 480) / 2.0)), work.top());
    showdatas();
}

void Tfrm_maerkte::btn_closeClick()
{
    close();
}

void Tfrm_maerkte::closeEvent(QCloseEvent *event)
{
    // The bar follows the markets; a failure there must not keep the screen open.
    try {
        m_main->ShowMarktButtons();
    } catch (const StoreError &) { }
    event->accept();
}
