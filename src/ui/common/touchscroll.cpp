#include "touchscroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>
#include <QTouchEvent>

namespace {

class TouchScroll : public QObject
{
public:
    explicit TouchScroll(QAbstractScrollArea *area)
        : QObject(area)
        , m_area(area)
        , m_viewport(area->viewport())
    {
        m_viewport->setAttribute(Qt::WA_AcceptTouchEvents);
        m_viewport->installEventFilter(this);
        QScroller *scroller = QScroller::scroller(m_viewport);
        QScrollerProperties properties = scroller->scrollerProperties();
        // A list that cannot scroll stays put instead of bouncing under the finger.
        properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                   QScrollerProperties::OvershootAlwaysOff);
        properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                   QScrollerProperties::OvershootAlwaysOff);
        scroller->setScrollerProperties(properties);
        m_clock.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_viewport)
            return false;
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            touch(static_cast<QTouchEvent *>(event));
            return true;
        case QEvent::TouchCancel:
            QScroller::scroller(m_viewport)->stop();
            m_tap = false;
            return true;
        default:
            return false;
        }
    }

private:
    void touch(QTouchEvent *event)
    {
        event->accept(); // no mouse press is made of it: that would choose the row at once
        if (event->points().isEmpty())
            return;
        const QPointF pos = event->points().first().position();
        QScroller *scroller = QScroller::scroller(m_viewport);
        const qint64 now = m_clock.elapsed();
        if (event->type() == QEvent::TouchBegin) {
            // Item views move by whole rows unless told otherwise; a finger moves them by
            // pixels. Only once touched, so that the mouse's wheel keeps its steps.
            if (auto *view = qobject_cast<QAbstractItemView *>(m_area)) {
                view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            }
            m_start = pos;
            // A touch that stops a running scroll only stops it.
            m_tap = scroller->state() != QScroller::Scrolling;
            scroller->handleInput(QScroller::InputPress, pos, now);
            return;
        }
        if ((pos - m_start).manhattanLength() >= QApplication::startDragDistance())
            m_tap = false;
        if (event->type() == QEvent::TouchUpdate) {
            scroller->handleInput(QScroller::InputMove, pos, now);
            return;
        }
        scroller->handleInput(QScroller::InputRelease, pos, now);
        if (m_tap) {
            const bool second = m_lastTap >= 0
                && now - m_lastTap <= QApplication::doubleClickInterval()
                && (m_start - m_lastTapPos).manhattanLength()
                    < 2 * QApplication::startDragDistance();
            click(m_start, second);
            m_lastTap = second ? -1 : now;
            m_lastTapPos = m_start;
        }
        m_tap = false;
    }

    // Presses and releases the left button where the finger was, on the control there; the
    // second press of a double click comes with its double-click event, as from a mouse.
    void click(const QPointF &pos, bool second)
    {
        QWidget *target = m_viewport->childAt(pos.toPoint());
        if (!target)
            target = m_viewport;
        QPointer<QWidget> guard = target;
        const QPointF local = target->mapFrom(m_viewport, pos);
        const QPointF global = m_viewport->mapToGlobal(pos);
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        if (second && guard) {
            QMouseEvent twice(QEvent::MouseButtonDblClick, local, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &twice);
        }
        if (!guard)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    QAbstractScrollArea *m_area;
    QWidget *m_viewport;
    QElapsedTimer m_clock;
    QPointF m_start;
    bool m_tap = false;
    qint64 m_lastTap = -1; // when the last single tap ended, -1 after a double tap
    QPointF m_lastTapPos;
};

} // namespace

void scrollByTouch(QAbstractScrollArea *area)
{
    new TouchScroll(area);
}
