// The markets screen's window: its controls, placement and closing. The operations on
// table markt are in maerkteops.cpp.
#include "Tfrm_maerkte.h"
#include "TForm1.h"
#include "glyphbutton.h"
#include "screenparts.h"
#include "widgetkit.h"

#include <QCloseEvent>
#include <QScreen>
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

void Tfrm_maerkte::buildWindow()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const ScreenTop top = screenTop(column, QStringLiteral("Märkte verwalten"), 350);
    ToolBar1 = top.titleBar;
    lbl_info = top.title;
    Panel2 = top.panel;
    HorzScrollBox1 = top.strip;
    btn_close = top.close;

    btn_save = stripButton(HorzScrollBox1, "btn_save", 4, 11, &gly_save);
    gly_save->setObjectName(QStringLiteral("gly_save"));
    btn_defaults = stripButton(HorzScrollBox1, "btn_defaults", 18, 79);
    btn_defaults->setToolTip(QStringLiteral("Voreinstellungen setzen?"));
    btn_move = stripButton(HorzScrollBox1, "btn_move", 13, 134, &gly_move);
    gly_move->setObjectName(QStringLiteral("gly_move"));
    btn_move->setToolTip(QStringLiteral("Artikel verschieben"));
    btn_delete = stripButton(HorzScrollBox1, "btn_delete", 7, 188);
    btn_bearbeiten = stripButton(HorzScrollBox1, "btn_bearbeiten", 6, 245);
    btn_neuerEintrag = stripButton(HorzScrollBox1, "btn_neuerEintrag", 9, 301);

    sgd_markt = screenGrid("sgd_markt", {QStringLiteral("ID"), QStringLiteral("Markt")}, this);
    sgd_markt->setColumnWidth(0, 41);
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
    // The main window's undo and redo; it says storeChanged afterwards, which reads the grid
    // again and ends a pending move.
    undoRedoShortcuts(
        this, [this] { m_main->undoLast(); }, [this] { m_main->redoLast(); });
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
