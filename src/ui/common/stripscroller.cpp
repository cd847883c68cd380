/*
 * Adds scrolling to a strip in a QScrollArea: StripScroller filters events of the area, its
 * viewport and any watched buttons, and two EdgeArrow children of the area mark the cut edges.
 * Changes of the horizontal bar's value or range, and resizes of the area, reposition and show or
 * hide the arrows. Wheel events on the viewport go to the horizontal bar, focus on a watched
 * button scrolls it into view, and mouse presses, moves and releases feed a drag that moves the
 * bar from its value at the press. Parented to the area, the scroller lives as long as it.
 */
#include "stripscroller.h"
#include "touchscroll.h"
#include "clickable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A narrow dark band at an edge of the strip with a white arrow pointing outwards.
class EdgeArrow : public QWidget
{
public:
    EdgeArrow(Qt::Edge edge, QWidget *parent)
        : QWidget(parent)
        , m_edge(edge)
    {
        setObjectName(edge == Qt::LeftEdge ? QStringLiteral("arrow_left")
                                           : QStringLiteral("arrow_right"));
        // Only a sign: clicks and the wheel reach the strip below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // updateArrows gives the band the area's height and places it at its edge.
        setFixedWidth(18);
        // Hidden until updateArrows finds the strip cut on that side.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool left = m_edge == Qt::LeftEdge;
        // The shade runs from the outer edge inwards, from alpha 230 at the edge to 60.
        QLinearGradient shade(left ? 0 : width(), 0, left ? width() : 0, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 230));
        shade.setColorAt(1, QColor(0, 0, 0, 60));
        painter.fillRect(rect(), shade);
        const qreal mid = height() / 2.0;
        const qreal tip = left ? 4 : width() - 4;
        // The tip sits 4 from the outer edge and the base 6 from the inner one: on the 18-wide
        // band a left arrow spans x 4 to 12 and is 14 high.
        const qreal base = left ? width() - 6 : 6;
        QPainterPath arrow;
        arrow.moveTo(tip, mid);
        arrow.lineTo(base, mid - 7);
        arrow.lineTo(base, mid + 7);
        arrow.closeSubpath();
        painter.fillPath(arrow, Qt::white);
    }

private:
    Qt::Edge m_edge;
};

} // namespace

StripScroller::StripScroller(QScrollArea *area)
    : QObject(area)
    , m_area(area)
    , m_left(new EdgeArrow(Qt::LeftEdge, area))
    , m_right(new EdgeArrow(Qt::RightEdge, area))
{
    // The area is watched for resizes, its viewport for the wheel and drags.
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    scrollByTouch(area);
    QScrollBar *bar = area->horizontalScrollBar();
    // A range change follows a resize of the content or of the area, a value change follows any
    // scroll.
    connect(bar, &QScrollBar::valueChanged, this, &StripScroller::updateArrows);
    connect(bar, &QScrollBar::rangeChanged, this, &StripScroller::updateArrows);
}

void StripScroller::watch(QWidget *button)
{
    button->installEventFilter(this);
}

void StripScroller::updateArrows()
{
    const QScrollBar *bar = m_area->horizontalScrollBar();
    m_left->setGeometry(0, 0, m_left->width(), m_area->height());
    m_right->setGeometry(m_area->width() - m_right->width(), 0, m_right->width(), m_area->height());
    // At value 0 of the range 0–120 only the right arrow shows; with the range 0–0 neither does.
    m_left->setVisible(bar->value() > bar->minimum());
    m_right->setVisible(bar->value() < bar->maximum());
    // Raised so the viewport and the buttons in it never cover the arrows.
    m_left->raise();
    m_right->raise();
}

bool StripScroller::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // Only the area's own resize moves the arrows; a watched button's resize is ignored.
        if (watched == m_area)
            updateArrows();
        break;
    case QEvent::Wheel:
        // The usual wheel turns up and down: here it turns the strip sideways.
        if (watched == m_area->viewport()) {
            // The bar's own wheel handling moves its value; returning true keeps the viewport from
            // handling the event itself.
            QCoreApplication::sendEvent(m_area->horizontalScrollBar(), event);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched != m_area && watched != m_area->viewport())
            m_area->ensureWidgetVisible(static_cast<QWidget *>(watched), 20, 0);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return dragEvent(watched, event);
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool StripScroller::dragEvent(QObject *watched, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    QScrollBar *bar = m_area->horizontalScrollBar();
    if (event->type() == QEvent::MouseButtonPress) {
        // Only a left press arms a drag; the press position and the bar value are kept for the
        // moves.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_dragging = false;
        m_pressX = mouse->globalPosition().x();
        m_pressValue = bar->value();
        // The press itself passes on, so a button under it still sees it.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool dragged = m_dragging;
        m_pressed = m_dragging = false;
        return dragged; // the end of a drag is no click
    }
    // A move counts only while the left button is held from an armed press and the strip can
    // scroll at all.
    if (!m_pressed || !(mouse->buttons() & Qt::LeftButton) || bar->maximum() <= bar->minimum())
        return false;
    const qreal dx = mouse->globalPosition().x() - m_pressX;
    // The moves become a drag once the pointer has gone the platform's drag distance sideways; a
    // Clickable under it then drops its press, so the release clicks nothing.
    if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance()) {
        m_dragging = true;
        if (auto *button = qobject_cast<Clickable *>(watched))
            button->cancelPress();
    }
    if (m_dragging)
        bar->setValue(m_pressValue - int(std::lround(dx)));
    // Moves during a drag are consumed; before that they pass through.
    return m_dragging;
}
