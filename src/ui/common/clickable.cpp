/*
 * Turns mouse and keyboard input into the clicked signal for painted widgets. A left press sets
 * the pressed flag and repaints. The release emits clicked only while that press is still pending
 * and the pointer is still inside; cancelPress clears the flag, so the later release emits
 * nothing. Space, Return and Enter go through click, which ignores disabled or explicitly hidden
 * widgets. Subclasses read pressed() and call paintFocusFrame while painting, and the focus
 * handlers repaint so the frame appears and disappears.
 */
#include "clickable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

void Clickable::makeKeyboardButton(const QString &name)
{
    // Tab only: a mouse click leaves the focus where the user works (the list).
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
}

void Clickable::click()
{
    // isHidden is true only for a widget hidden itself, so a button inside a hidden parent still
    // passes this check.
    if (isEnabled() && !isHidden())
        Q_EMIT clicked();
}

void Clickable::cancelPress()
{
    m_pressed = false;
    update();
}

void Clickable::paintFocusFrame(QPainter &painter, const QRectF &shape, qreal radius) const
{
    if (!hasFocus())
        return;
    // Blue on a thin white line: it shows on light buttons and on dark bars alike.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF outer = shape.adjusted(1.5, 1.5, -1.5, -1.5);
    // The radius is capped at half the inset height and reduced by 1 so the 3-pixel pen stays
    // rounded. Example: a shape 20 high with radius 6 gives an outer height of 17, r = min(6, 8.5)
    // - 1 = 5, and an inner radius of 3.
    const qreal r = std::max<qreal>(0, std::min(radius, outer.height() / 2) - 1);
    painter.setPen(QPen(QColor(0x15, 0x65, 0xC0), 3));
    painter.drawRoundedRect(outer, r, r);
    painter.setPen(QPen(Qt::white, 1));
    const QRectF inner = outer.adjusted(2, 2, -2, -2);
    const qreal ri = std::max<qreal>(0, r - 2);
    painter.drawRoundedRect(inner, ri, ri);
    painter.restore();
}

void Clickable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    update();
    event->accept();
}

void Clickable::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared before the checks, so a release outside the widget or with another
    // button still removes the pressed look.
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

void Clickable::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Only widgets whose focus policy has the Tab bit react. Auto-repeat is skipped, so holding
    // the key gives one click. The keypad modifier is masked out, so keypad Enter counts, while
    // any other modifier such as Ctrl passes the key on.
    if ((focusPolicy() & Qt::TabFocus) && pressKey && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Clickable::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void Clickable::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
