/*
 * Draws a check box as a rounded track with a round knob, green with the knob right when checked,
 * grey with the knob left when not; a click anywhere on the widget toggles it.
 */
#include "switchbox.h"

#include <QPainter>
#include <QPainterPath>

SwitchBox::SwitchBox(QWidget *parent)
    : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize SwitchBox::sizeHint() const
{
    return {60, 30};
}

void SwitchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the fixed 60 by 30, the track is 58 by 24, and a radius of half its height (12) makes
    // both ends half circles.
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    const bool on = isChecked();
    painter.fillPath(path, on ? QColor(0x34, 0xA8, 0x53) : QColor(0xB8, 0xB8, 0xB8));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.drawPath(path);
    }
    const qreal d = height() - 4;
    // The knob's diameter is height minus 4, here 26, so its x is 2 when off and 60 - 26 - 2 = 32
    // when on.
    const QRectF knob(on ? width() - d - 2 : 2, 2, d, d);
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    painter.setBrush(isEnabled() ? Qt::white : QColor(0xE0, 0xE0, 0xE0));
    painter.drawEllipse(knob);
}

bool SwitchBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
