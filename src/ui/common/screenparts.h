#pragma once

#include <QStringList>

class GlyphButton;
class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The parts the separate screen windows (markets, backups) are built of, so that they look
// alike.

// The top of a screen: the title bar (48 high) with the large centred title, and below it
// the panel (57 high) with a horizontally scrolling strip of tool buttons and the close
// button at the top right. Added to the screen's column.
struct ScreenTop
{
    QFrame *titleBar; // "ToolBar1"
    QLabel *title; // "lbl_info"
    QFrame *panel; // "Panel2"
    QScrollArea *strip; // "HorzScrollBox1"
    QToolButton *close; // "btn_close"
};
ScreenTop screenTop(QVBoxLayout *column, const QString &title, int stripWidth);

// A 40 × 40 button of the strip at x, showing picture imageIndex of the image list (glyph
// receives the picture, when asked for); Tab reaches it, and assistive tools read
// accessibleName.
QToolButton *stripButton(QScrollArea *strip, const char *name, int imageIndex, int x,
                         const QString &accessibleName, GlyphButton **glyph = nullptr);

// The grid of a screen with the given column titles: grey bold headers, rows 60 high,
// font size 20, whole rows chosen one at a time, no editing in place; accessibleName is
// what assistive tools read.
QTableWidget *screenGrid(const char *name, const QStringList &titles, const QString &accessibleName,
                         QWidget *parent);
