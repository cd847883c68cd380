#pragma once

#include <QLabel>

// A label that ends its text with "…" where it does not fit, instead of cutting it off
// mid-letter; text() keeps the whole text. With word wrap on it fills as many lines as its
// height holds, breaking between words, and the last of them ends in "…".
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // The lines as drawn.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// text broken between words into lines of at most width pixels in font, at most maxLines of
// them; a line (or the rest of the text on the last one) that does not fit ends in "…".
QStringList elidedLines(const QString &text, const QFont &font, int width, int maxLines);
