#include "money.h"

QString formatPrice(double price, const QLocale &locale)
{
    qint64 cents = qRound64(price * 100.0);
    if (cents == 0)
        return QString();
    // Built by hand from the locale's separators: a list of many thousand prices is
    // formatted on every re-read, and this is several times faster than QLocale::toString.
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    const QString digits = QString::number(cents / 100);
    const QString group = locale.groupSeparator();
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 4);
    if (negative)
        out += locale.negativeSign();
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += group;
        out += digits.at(i);
    }
    out += locale.decimalPoint();
    const int rest = int(cents % 100);
    out += QChar(u'0' + rest / 10);
    out += QChar(u'0' + rest % 10);
    return out;
}

QString formatPrice(double price)
{
    return formatPrice(price, QLocale());
}

QString plainPrice(double price)
{
    return QString::number(price, 'f', 2);
}
