#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

// Lets a horizontal strip of buttons without scroll bars scroll: the ordinary mouse wheel
// turns it, dragging pulls it, a finger swipes it, a button reached with Tab is brought
// into view, and a small arrow at a cut edge shows that more lies beyond.
class StripScroller : public QObject
{
public:
    explicit StripScroller(QScrollArea *area);

    // A button of the strip: dragging on it pulls the strip (and is then no click).
    void watch(QWidget *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateArrows();
    bool dragEvent(QObject *watched, QEvent *event);

    QScrollArea *m_area;
    QWidget *m_left; // shown while the strip is cut at that edge
    QWidget *m_right;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressX = 0;
    int m_pressValue = 0;
};
