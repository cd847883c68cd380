// The markets screen's window: its controls, placement and closing. The operations on
// table markt are in maerkteops.cpp.
#include "Tfrm_maerkte.h"
#include "TForm1.h"
#include "glyphbutton.h"
#include "keycommands.h"
#include "screenparts.h"
#include "widgetkit.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>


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
    followWorkArea(this, 480);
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

    btn_save = stripButton(HorzScrollBox1, "btn_save", 4, 11, QStringLiteral("Speichern"),
                           &gly_save);
    gly_save->setObjectName(QStringLiteral("gly_save"));
    // Where the buttons have a hint, assistive tools read it.
    btn_defaults = stripButton(HorzScrollBox1, "btn_defaults", 18, 79,
                               QStringLiteral("Voreinstellungen setzen?"));
    btn_defaults->setToolTip(btn_defaults->accessibleName());
    btn_move = stripButton(HorzScrollBox1, "btn_move", 13, 134,
                           QStringLiteral("Artikel verschieben"), &gly_move);
    gly_move->setObjectName(QStringLiteral("gly_move"));
    btn_move->setToolTip(btn_move->accessibleName());
    btn_delete = stripButton(HorzScrollBox1, "btn_delete", 7, 188, QStringLiteral("Markt löschen"));
    btn_bearbeiten = stripButton(HorzScrollBox1, "btn_bearbeiten", 6, 245,
                                 QStringLiteral("Markt umbenennen"));
    btn_neuerEintrag = stripButton(HorzScrollBox1, "btn_neuerEintrag", 9, 301,
                                   QStringLiteral("Neuer Markt"));

    sgd_markt = screenGrid("sgd_markt", {QStringLiteral("ID"), QStringLiteral("Markt")},
                           QStringLiteral("Märkte"), this);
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
    bindKeys(*this, keyCommands());
}

std::vector<KeyCommand<Tfrm_maerkte>> Tfrm_maerkte::keyCommands()
{
    // Each key presses its button, so it asks and refuses exactly as the button does.
    const auto press = [](QToolButton *Tfrm_maerkte::*button) {
        return [button](Tfrm_maerkte &screen, int) { (screen.*button)->click(); };
    };
    return {
        {{QKeySequence(Qt::Key_Insert)},
         QStringLiteral("Einfg"),
         QStringLiteral("Markt hinzufügen"),
         press(&Tfrm_maerkte::btn_neuerEintrag)},
        {{QKeySequence(Qt::Key_F2)},
         QStringLiteral("F2"),
         QStringLiteral("Markt umbenennen"),
         press(&Tfrm_maerkte::btn_bearbeiten)},
        {{QKeySequence(Qt::Key_Delete)},
         QStringLiteral("Entf"),
         QStringLiteral("Markt löschen"),
         press(&Tfrm_maerkte::btn_delete)},
        {{QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::CTRL | Qt::Key_Down)},
         QStringLiteral("Strg+Pfeil hoch/runter"),
         QStringLiteral("Markt nach oben, nach unten verschieben"),
         [](Tfrm_maerkte &screen, int index) { screen.moveByKey(index == 0 ? -1 : 1); }},
        {{}, QStringLiteral("Strg+Z, Strg+Y"), QStringLiteral("rückgängig, wiederholen"), {}},
        {{QKeySequence(Qt::Key_Escape)},
         QStringLiteral("Esc"),
         QStringLiteral("Verschieben abbrechen, sonst schließen"),
         [](Tfrm_maerkte &screen, int) { screen.escapeKey(); }},
    };
}

void Tfrm_maerkte::moveByKey(int step)
{
    const int from = currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= sgd_markt->rowCount())
        return;
    // The move button, then a click on the row above or below; the market stays chosen in
    // its new row, so the next key moves it on.
    btn_move->click();
    sgd_markt->setCurrentCell(to, 1);
    sgd_marktCellClick(to);
}

void Tfrm_maerkte::escapeKey()
{
    if (zeile_verschieben) {
        zeile_verschieben = false;
        gly_move->setImageIndex(13);
        return;
    }
    close();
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
    fitToWorkArea(this, 480);
    sizeCloseButton(btn_close, onNarrowScreen(this));
    showdatas();
    sgd_markt->setFocus(); // the arrow keys choose a market at once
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
