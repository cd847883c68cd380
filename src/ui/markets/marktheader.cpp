/*
 * Paints each horizontal header section itself: a filled cell with a one-pixel gap at the bottom
 * and the model's header text in bold 18-pixel type. Sections cannot be clicked, moved or
 * highlighted, and the header is 36 pixels high.
 */
#include "marktheader.h"
#include "palistdrawing.h"

#include <QPainter>

MarktHeader::MarktHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setFixedHeight(36);
}

void MarktHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    // One pixel at the bottom stays free as the line under the header.
    painter->fillRect(rect.adjusted(0, 0, 0, -1), QColor::fromRgba(0xFFD3D3D3));
    QFont font = headerFont();
    font.setPixelSize(18);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(0xFF000000));
    painter->setOpacity(1.0);
    const QString text
        = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The text is inset 4 pixels on the left and 2 on the right, on one line.
    painter->drawText(rect.adjusted(4, 0, -2, -1),
                      int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    painter->restore();
}
