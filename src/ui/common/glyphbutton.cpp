#include "glyphbutton.h"
#include "tdm.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

GlyphButton::GlyphButton(int imageIndex, QWidget *parent)
    : QWidget(parent)
    , m_imageIndex(imageIndex)
{
    setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setImageIndex(int index)
{
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    update();
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    if (!DM)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = DM->ImageList1(m_imageIndex, size() * ratio);
    if (pixmap.isNull())
        return;
    pixmap.setDevicePixelRatio(ratio);
    if (!isEnabled())
        painter.setOpacity(0.3);
    else if (m_pressed)
        painter.setOpacity(0.6);
    painter.drawPixmap(0, 0, pixmap);
}

void GlyphButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GlyphButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (event->button() == Qt::LeftButton && wasPressed
        && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void GlyphButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
