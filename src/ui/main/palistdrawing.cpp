#include "palistdrawing.h"
#include "colors.h"
#include "palistmodel.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTableView>

QFont headerFont()
{
    // Chosen once: every paint of every header section asks for it, and the list of
    // installed families is long.
    static const QFont chosen = [] {
        QFont font;
        const QStringList families = QFontDatabase::families();
        for (const char *name : {"Segoe UI", "Open Sans", "Noto Sans", "DejaVu Sans"}) {
            if (families.contains(QString::fromUtf8(name))) {
                font.setFamily(QString::fromUtf8(name));
                break;
            }
        }
        font.setPixelSize(16);
        font.setBold(true);
        return font;
    }();
    return chosen;
}

void PaListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const int column = index.column();
    const QRect bounds = option.rect;
    QRect textRect(bounds.left() + 6, bounds.top(), 0, bounds.height());
    textRect.setRight(bounds.right() - (column == PaListModel::Col_preis ? 24 : 12));

    const bool selected = option.state & QStyle::State_Selected;
    const QString mark = index.sibling(index.row(), PaListModel::col_urgent).data().toString();
    const bool marked = mark.trimmed() == QLatin1String("1");

    QColor fill = QColor::fromRgba(selected ? clrFocusBar : clrCellBackground);
    QColor text = selected ? QColor::fromRgba(clrFocusLetter) : QColor(Qt::black);
    if (marked) {
        fill = QColor::fromRgba(clrUrgentBox);
        text = QColor::fromRgba(clrUrgentLetter);
    }

    painter->save();
    // Grown by one pixel so that the cells cover the grid lines between them.
    painter->fillRect(bounds.adjusted(0, 0, 1, 1), fill);
    QFont font = option.font;
    font.setPixelSize(16);
    font.setBold(false);
    painter->setFont(font);
    painter->setPen(text);
    const Qt::Alignment align
        = (column == PaListModel::col_menge || column == PaListModel::Col_preis ? Qt::AlignRight
                                                                                : Qt::AlignLeft)
        | Qt::AlignVCenter;
    QString value = index.data().toString();
    // A long item name ends in "…" where the column ends (a narrow screen).
    if (column == PaListModel::col_artikel)
        value = QFontMetrics(font).elidedText(value, Qt::ElideRight, textRect.width());
    // A long price (1.234,50 and more) uses the cell's margins, then a smaller font,
    // rather than losing its leading digits.
    if (QFontMetrics(font).horizontalAdvance(value) > textRect.width()) {
        textRect.setLeft(bounds.left() + 2);
        textRect.setRight(bounds.right() - 4);
        const int width = QFontMetrics(font).horizontalAdvance(value);
        if (width > textRect.width() && width > 0) {
            font.setPixelSize(std::max(9, 16 * textRect.width() / width));
            painter->setFont(font);
        }
    }
    painter->drawText(textRect, int(align) | Qt::TextSingleLine, value);
    painter->restore();
}

PaListHeader::PaListHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setFixedHeight(40);
}

QSize PaListHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(40);
    return size;
}

void PaListHeader::paintEvent(QPaintEvent *event)
{
    // The band right of the last column belongs to the header as well.
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor::fromRgba(clrHeader));
    painter.end();
    QHeaderView::paintEvent(event);
}

namespace {

QString headerTitle(const QHeaderView &header, int logicalIndex)
{
    return header.model() ? header.model()->headerData(logicalIndex, Qt::Horizontal).toString()
                          : QString();
}

} // namespace

int PaListHeader::titleRight(int logicalIndex) const
{
    const int left = sectionViewportPosition(logicalIndex);
    const int drawn
        = QFontMetrics(headerFont()).horizontalAdvance(headerTitle(*this, logicalIndex));
    return left + std::min(drawn, sectionSize(logicalIndex) - 10);
}

void PaListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect h = rect.adjusted(0, 0, 0, -1);
    painter->save();
    painter->fillRect(rect, QColor::fromRgba(clrHeader));
    painter->setPen(QColor::fromRgba(clrLetter));
    painter->setFont(headerFont());
    h.setRight(h.right() - 10);
    Qt::Alignment align = Qt::AlignLeft;
    if (logicalIndex == PaListModel::col_urgent || logicalIndex == PaListModel::col_menge)
        align = Qt::AlignHCenter;
    else if (logicalIndex == PaListModel::Col_preis)
        align = Qt::AlignRight;
    const QString text
        = painter->fontMetrics()
              .elidedText(headerTitle(*this, logicalIndex), Qt::ElideRight, h.width());
    painter->drawText(h, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    painter->restore();
}

namespace {

// index, or the item name of its row when its column is hidden.
QModelIndex shownCell(const QTableView &view, const QModelIndex &index)
{
    return index.isValid() && view.isColumnHidden(index.column())
        ? index.siblingAtColumn(PaListModel::col_artikel)
        : index;
}

} // namespace

void PaListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(shownCell(*this, index), hint);
}

QModelIndex PaListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const QModelIndex shown = shownCell(*this, current);
    if (shown != current)
        selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
    // Whole rows are chosen, so Pos1 and Ende go to the first and the last row, not to the
    // ends of the row.
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model()->rowCount() > 0) {
        const int row = cursorAction == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, shown.isValid() ? shown.column() : PaListModel::col_artikel);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}
