#pragma once

#include <QLabel>

// A one-line label that ends its text with "…" where it does not fit, instead of cutting
// it off mid-letter; text() keeps the whole text.
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
