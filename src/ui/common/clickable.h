#pragma once

#include <QWidget>

class QPainter;

// A painted widget that reports a click: the left button pressed and released on it.
class Clickable : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Makes it a button the keyboard reaches: Tab stops on it, Space or Enter press it, and
    // a frame shows while it has the focus. name is what assistive tools read out.
    void makeKeyboardButton(const QString &name);
    // Presses it as a click does: only while it is enabled and not hidden.
    void click();
    // The press turned into something else (a drag of the strip it lies on): its release is
    // no click.
    void cancelPress();

Q_SIGNALS:
    void clicked();

protected:
    bool pressed() const { return m_pressed; }
    // The focus frame inside shape (a rounded rectangle), drawn only while it has the focus.
    void paintFocusFrame(QPainter &painter, const QRectF &shape, qreal radius) const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
};
