#include "roundrect.h"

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
        m_label = new QLabel(this);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setGeometry(rect());
        m_label->show();
    }
    return m_label;
}

QString RoundRect::text() const
{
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
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    const qreal radius = m_capsule ? r.height() / 2.0 : m_radius;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    if (m_gradient) {
        QRadialGradient gradient(r.center(), std::max(r.width(), r.height()) / 2.0);
        gradient.setColorAt(0, m_fill);
        gradient.setColorAt(1, Qt::white);
        painter.fillPath(path, gradient);
    } else {
        painter.fillPath(path, m_fill);
    }
    if (m_strokeThickness > 0) {
        painter.setPen(QPen(m_stroke, m_strokeThickness));
        painter.drawPath(path);
    }
}

void RoundRect::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_label)
        m_label->setGeometry(rect());
}
