/*
 * Small text helpers: trimming blanks, upper-casing ASCII only, quoting for SQL and counting with
 * a locale-grouped number.
 */
#include "textutil.h"

#include <QLocale>

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of blanks only moves begin up to end, so the second loop does nothing and the result
    // is empty.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // 'a' (97) becomes 'A' (65).
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QString quoteSQL(const QString &text)
{
    QString doubled = text;
    // "it's" becomes 'it''s'.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// A count of 0 takes the plural word.
QString counted(qsizetype count, const QString &one, const QString &many)
{
    // Grouped as the user reads numbers: "10.000 Einträge" on a German desktop.
    return QLocale().toString(qlonglong(count)) + u' ' + (count == 1 ? one : many);
}
