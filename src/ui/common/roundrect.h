#pragma once

#include "clickable.h"

#include <QColor>

class QLabel;

// A painted rectangle with rounded corners: solid fill or a radial gradient from the
// fill colour in the centre to white, an outline, and an optional centred label.
// Market buttons, menu entries, overlay panels and the link lamps are made of it.
class RoundRect : public Clickable
{
    Q_OBJECT
public:
    explicit RoundRect(QWidget *parent = nullptr);

    void setFill(QColor color);
    QColor fill() const { return m_fill; }
    void setRadialGradient(bool on);
    bool radialGradient() const { return m_gradient; }
    void setStroke(QColor color, qreal thickness);
    qreal strokeThickness() const { return m_strokeThickness; }
    void setStrokeThickness(qreal thickness);
    void setRadius(qreal radius);
    // A capsule: the radius follows half the height.
    void setCapsule(bool on);

    // The centred label, made on first use; a text too long for it ends in "…".
    QLabel *label();
    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_fill {Qt::white};
    QColor m_stroke {Qt::black};
    qreal m_strokeThickness = 0;
    qreal m_radius = 0;
    bool m_gradient = false;
    bool m_capsule = false;
    QLabel *m_label = nullptr;
};
