/*
 * Shortens text with a trailing "…" instead of clipping it. elidedLines wraps the text at the
 * given width with QTextLayout and elides each line, putting all of the remaining text on the last
 * allowed line. ElidingLabel passes elidedLines its contents width and the number of lines its
 * height holds, then draws the joined result itself instead of using QLabel's painting.
 */
#include "elidinglabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

QStringList elidedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    // With one line there is no wrapping at all: the whole text is elided to the width.
    if (maxLines <= 1)
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Example: with maxLines 2, the second line takes text from its start to the end, so
        // everything that did not fit collapses into that line's "…".
        const bool last = lines.size() + 1 == maxLines;
        // A single word wider than the line ends in "…" on its own line.
        const QString part = last ? text.mid(line.textStart())
                                  : text.mid(line.textStart(), line.textLength());
        lines << metrics.elidedText(part.trimmed(), Qt::ElideRight, width);
        if (last)
            break;
    }
    layout.endLayout();
    return lines;
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Any width will do: the text shortens itself.
    return {0, QLabel::minimumSizeHint().height()};
}

QStringList ElidingLabel::shownLines() const
{
    const QRect area = contentsRect();
    // Example: a 50-pixel-high area with a line spacing of 17 holds 2 lines. Without word wrap, or
    // when the height holds none, 1 line is used.
    const int lines = wordWrap() ? area.height() / std::max(1, fontMetrics().lineSpacing()) : 1;
    return elidedLines(text(), font(), area.width(), std::max(1, lines));
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The wrap flag is dropped because the lines are already broken and elided; wrapping them
    // again would break them a second time.
    const int flags = int(alignment()) & ~Qt::TextWordWrap;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(),
                          shownLines().join(u'\n'), foregroundRole());
}
