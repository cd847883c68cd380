#include "scramble.h"
#include "textutil.h"

#include <algorithm>

namespace {

QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

QString scrambleText(const QString &text)
{
    const QString s = trimBlanks(text);
    QString out;
    out.reserve(s.size() * 6);
    for (QChar c : s)
        out += u'#' + QString::number(255 - int(c.unicode())) + u':';
    return reversed(QString::fromUtf16(scrambledMarker) + out);
}

QString unscrambleText(const QString &text)
{
    const QString marker = QString::fromUtf16(scrambledMarker);
    QString s = reversed(trimBlanks(text));
    if (s.startsWith(QString::fromUtf16(unscrambledMarker)) || !s.contains(marker))
        return s;
    if (!s.startsWith(marker))
        return QString();
    s.remove(0, marker.size());

    // A group is the text from a '#' to the next ':'. A stored form that is damaged
    // (a group that is not a number, a '#' without a ':') cannot be decoded: it yields
    // an empty text instead of stopping the caller, and the loop always ends because
    // every turn removes at least the '#'.
    QString acc;
    while (s.contains(u'#')) {
        const qsizetype i = s.indexOf(u'#');
        const qsizetype j = s.indexOf(u':');
        if (j < i)
            return QString();
        bool ok = false;
        const int n = s.mid(i + 1, j - i - 1).toInt(&ok);
        if (!ok)
            return QString();
        acc += QChar(char16_t(255 - n));
        s.remove(i, j - i + 1);
    }
    return QString::fromUtf16(unscrambledMarker) + acc;
}

QString stripScrambleMarker(const QString &text)
{
    if (text.startsWith(QString::fromUtf16(unscrambledMarker))
        || text.startsWith(QString::fromUtf16(scrambledMarker)))
        return text.mid(5);
    return text;
}

QString readStoredPassword(const QString &stored)
{
    return trimBlanks(stripScrambleMarker(unscrambleText(trimBlanks(stored))));
}
