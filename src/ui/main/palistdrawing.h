#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

// Draws the list's cells with the colours of the scheme: the current row in the focus
// colours, other rows on the cell background in black, marked entries dark red with
// white text in any row.
class PaListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// Draws the column headers: background in the header colour, bold text in the letter
// colour, 40 high.
class PaListHeader : public QHeaderView
{
public:
    explicit PaListHeader(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // Where the drawn title of a left-aligned column ends, in the header's coordinates.
    int titleRight(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
};

// "Segoe UI" where installed, a close sans-serif otherwise.
QFont headerFont();

// The list grid. The list view leaves the current cell in the hidden number column; the
// arrow keys and scrolling into view then work from the same row's item name, as they would
// not from a hidden cell. Pos1 and Ende go to the first and the last row.
class PaListView : public QTableView
{
public:
    using QTableView::QTableView;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};
