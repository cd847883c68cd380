/*
 * Builds the shared pieces of the separate screens: the two-row top with title bar, button strip
 * and close button, a button for that strip, and a read-only grid. The strip's content widget has
 * the fixed size stripWidth × 57, and stripButton places buttons on it at absolute x positions
 * rather than through a layout. The strip scrolls through StripScroller and the grid through
 * scrollByTouch.
 */
#include "screenparts.h"
#include "glyphbutton.h"
#include "marktheader.h"
#include "stripscroller.h"
#include "touchscroll.h"
#include "widgetkit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

ScreenTop screenTop(QVBoxLayout *column, const QString &title, int stripWidth)
{
    // The screen is found through the column, so the column must already be set on it.
    QWidget *screen = column->parentWidget();
    // Value-initialised, so every pointer starts null until it is set below.
    ScreenTop top {};
    top.titleBar = named<QFrame>("ToolBar1", screen);
    top.titleBar->setFixedHeight(48);
    // The selector names the frame by its object name, so the gradient and border do not spread to
    // the title inside it.
    top.titleBar->setStyleSheet(QStringLiteral(
        "#ToolBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdfd,"
        " stop:1 #dfe9ec); border-bottom: 1px solid #b8c8cc; }"));
    auto *bar = new QHBoxLayout(top.titleBar);
    bar->setContentsMargins(4, 0, 4, 0);
    top.title = named<QLabel>("lbl_info", title, top.titleBar);
    top.title->setFont(pixelFont(30, true));
    top.title->setAlignment(Qt::AlignCenter);
    bar->addWidget(top.title);
    column->addWidget(top.titleBar);

    top.panel = named<QFrame>("Panel2", screen);
    top.panel->setFixedHeight(57);
    auto *row = new QHBoxLayout(top.panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // No parent yet: setWidget below gives it to the scroll area.
    auto *strip = named<QWidget>("HorzScrollBox1Content");
    // With setWidgetResizable(false) the content keeps this width, so the strip only scrolls once
    // stripWidth exceeds the visible width.
    strip->resize(stripWidth, 57);
    top.strip = named<QScrollArea>("HorzScrollBox1", top.panel);
    top.strip->setFrameShape(QFrame::NoFrame);
    top.strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top.strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    top.strip->setWidgetResizable(false);
    top.strip->setFocusPolicy(Qt::NoFocus); // Tab goes to its buttons, not to the strip
    top.strip->setWidget(strip);
    // Cut on a narrow screen: arrows show it, the wheel, the mouse and a finger move it.
    new StripScroller(top.strip);
    row->addWidget(top.strip, 1);

    // The close button keeps to the top right corner of the panel.
    auto *corner = new QVBoxLayout;
    // The 2-pixel top margin and the stretch below hold the close button near the top instead of
    // centring it in the 57-high row.
    corner->setContentsMargins(0, 2, 4, 0);
    top.close = closeButton("btn_close", top.panel);
    corner->addWidget(top.close);
    corner->addStretch(1);
    row->addLayout(corner);
    column->addWidget(top.panel);
    return top;
}

QToolButton *stripButton(QScrollArea *strip, const char *name, int imageIndex, int x,
                         const QString &accessibleName, GlyphButton **glyph)
{
    auto *button = named<QToolButton>(name, strip->widget());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(accessibleName);
    // x is an offset on the content widget; y 8 leaves 8 pixels above and 9 below the 40-high
    // button in the 57-high strip.
    button->setGeometry(x, 8, 40, 40);
    // The picture only shows; the button around it takes the clicks.
    auto *picture = new GlyphButton(imageIndex, button);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inset 3 on each side: 3 + 34 + 3 fills the 40-wide button.
    picture->setGeometry(3, 3, 34, 34);
    if (glyph)
        *glyph = picture;
    return button;
}

QTableWidget *screenGrid(const char *name, const QStringList &titles, const QString &accessibleName,
                         QWidget *parent)
{
    // Starts with no rows and one column per title.
    auto *grid = named<QTableWidget>(name, 0, int(titles.size()), parent);
    grid->setAccessibleName(accessibleName);
    // The header is replaced before the labels are set, so the labels go to the new header.
    grid->setHorizontalHeader(new MarktHeader(grid));
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // Hidden, the vertical header still sets the row heights: Fixed with a default of 60 makes
    // every row 60 high.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(60);
    grid->setFont(pixelFont(20));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrow keys move within the grid.
    grid->setTabKeyNavigation(false);
    grid->setShowGrid(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding-left: 4px; }"));
    // The columns fit the width with the last one stretching, so only vertical scrolling remains,
    // by wheel or finger.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollByTouch(grid);
    return grid;
}
