#pragma once

#include <QRgb>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RoundRect;

// Pieces of the rounded panels that lie over the list (side menu, information panel,
// marked-items menu).

// A column of controls at fixed heights, each stretched across the width less its side
// margin; the scroll areas of the panels hold one. Height 0: as tall as the control needs at
// that width (a text of many lines).
class PlacedColumn : public QWidget
{
public:
    explicit PlacedColumn(const char *name);
    void place(QWidget *child, int y, int height, int sideMargin);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Place
    {
        QWidget *child;
        int y, height, sideMargin;
    };
    void arrange();
    std::vector<Place> m_places;
};

// A vertical, transparent scroll area around content.
QScrollArea *verticalScrollArea(const char *name, QWidget *content, QWidget *parent);

// The scroll area of a panel's entries: added to the panel's column with side margins of
// 50 (less on a panel narrower than its design) and a little room above the rounded bottom.
QScrollArea *panelScrollArea(const char *name, QWidget *content, QVBoxLayout *column);

// The header bar of a panel (50 high, whitesmoke, rounded) with its centred title and its
// close button at the top right, added to the panel's column.
RoundRect *panelHeader(const char *name, QVBoxLayout *column, QLabel *title, QToolButton *close);

// A rounded entry (50 high) of a panel with its centred label of font size 18; the keyboard
// reaches and presses it, and it is greyed while disabled.
RoundRect *panelEntry(const char *name, const char *labelName, const QString &text, QRgb fill,
                      QLabel *&label);

// A centred, word-wrapped label.
QLabel *centredLabel(const char *name, const QString &text, int pixelSize);
