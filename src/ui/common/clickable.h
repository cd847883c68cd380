#pragma once

#include <QWidget>

// A painted widget that reports a click: the left button pressed and released on it.
class Clickable : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void clicked();

protected:
    bool pressed() const { return m_pressed; }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
