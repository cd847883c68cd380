/*
 * Draws a Clickable as one picture from DM's image list. The picture is fetched at the widget size
 * times the device pixel ratio, so it stays sharp on high-density screens. It is drawn at 0.3
 * opacity when disabled and 0.6 while pressed, with the focus frame on top.
 */
#include "glyphbutton.h"
#include "tdm.h"

#include <QEvent>
#include <QPainter>

GlyphButton::GlyphButton(int imageIndex, QWidget *parent)
    : Clickable(parent)
    , m_imageIndex(imageIndex)
{
    setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setImageIndex(int index)
{
    // An unchanged index skips the repaint.
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    update();
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    // While DM is null, nothing but the focus frame is drawn.
    QPixmap pixmap = DM ? DM->ImageList1(m_imageIndex, size() * ratio) : QPixmap();
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(ratio);
        painter.save();
        if (!isEnabled())
            painter.setOpacity(0.3);
        else if (pressed())
            painter.setOpacity(0.6);
        painter.drawPixmap(0, 0, pixmap);
        painter.restore();
    }
    paintFocusFrame(painter, rect(), 6);
}

void GlyphButton::changeEvent(QEvent *event)
{
    // Enabling or disabling repaints, so the faded look follows the state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
