/*
 * Draws a rounded or capsule-shaped rectangle whose look is set through setters, each of which
 * stores its value and asks for a repaint with update(). paintEvent insets the shape by half the
 * stroke, fills it solid, with a radial gradient, or grey when disabled, then strokes it and draws
 * the focus frame. label() makes the centred label on first use, and resizeEvent keeps it covering
 * the widget.
 */
#include "roundrect.h"
#include "elidinglabel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

RoundRect::RoundRect(QWidget *parent)
    : Clickable(parent)
{
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void RoundRect::setFill(QColor color)
{
    m_fill = color;
    update();
}

void RoundRect::setRadialGradient(bool on)
{
    m_gradient = on;
    update();
}

void RoundRect::setStroke(QColor color, qreal thickness)
{
    m_stroke = color;
    m_strokeThickness = thickness;
    update();
}

void RoundRect::setStrokeThickness(qreal thickness)
{
    m_strokeThickness = thickness;
    update();
}

void RoundRect::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RoundRect::setCapsule(bool on)
{
    m_capsule = on;
    update();
}

QLabel *RoundRect::label()
{
    if (!m_label) {
        // A name too long for the button ends in "…" instead of being cut mid-letter.
        m_label = new ElidingLabel(this);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        // The label lies over the whole rectangle, so presses must pass through it to the
        // Clickable below.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setGeometry(rect());
        m_label->show();
    }
    return m_label;
}

QString RoundRect::text() const
{
    // Reading the text does not create the label; before it exists the text is empty.
    return m_label ? m_label->text() : QString();
}

void RoundRect::setText(const QString &text)
{
    label()->setText(text);
}

void RoundRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_strokeThickness / 2.0;
    // The pen is centred on the path, so insetting by half its width keeps the outline inside: a
    // 2-pixel stroke on 100 × 40 gives a 98 × 38 rect at (1, 1).
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    // A capsule on a 38-high rect gets radius 19, making both ends semicircles.
    const qreal radius = m_capsule ? r.height() / 2.0 : m_radius;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Disabled: grey whatever its colour, as the disabled tool-bar buttons are faded.
    const bool enabled = isEnabled();
    if (!enabled)
        painter.fillPath(path, QColor(0xD9, 0xD9, 0xD9));
    else if (m_gradient) {
        // On a 100 × 40 rect the gradient radius is 50, so the middle of the top edge, 20 from the
        // centre, is 40 % of the way to white.
        QRadialGradient gradient(r.center(), std::max(r.width(), r.height()) / 2.0);
        gradient.setColorAt(0, m_fill);
        gradient.setColorAt(1, Qt::white);
        painter.fillPath(path, gradient);
    } else {
        painter.fillPath(path, m_fill);
    }
    if (m_strokeThickness > 0) {
        painter.setPen(QPen(enabled ? m_stroke : QColor(0xB4, 0xB4, 0xB4), m_strokeThickness));
        painter.drawPath(path);
    }
    paintFocusFrame(painter, QRectF(rect()), radius);
}

void RoundRect::changeEvent(QEvent *event)
{
    // The enabled state picks the fill and outline colours, so it needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    Clickable::changeEvent(event);
}

void RoundRect::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_label)
        m_label->setGeometry(rect());
}
