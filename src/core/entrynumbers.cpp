/*
 * Checks quantity and price text against fixed patterns and limits, turning valid text into
 * numbers.
 */
#include "entrynumbers.h"

#include <QRegularExpression>

#include <cmath>

std::optional<qlonglong> wholeQuantity(const QString &text)
{
    // At most nine digits keeps every value within 32-bit range: "+5" and "-0" pass, while "1.0"
    // and " 5" do not.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?\\d{1,9}$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

PriceCheck checkPrice(const QString &text, double &value)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    static const QRegularExpression twoDecimals(QStringLiteral("^[^.]*(\\.\\d{0,2})?$"));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!decimal.match(text).hasMatch() || !ok)
        return PriceCheck::NotANumber;
    if (!twoDecimals.match(text).hasMatch())
        return PriceCheck::TooManyDecimals;
    if (std::abs(number) > maxPrice)
        return PriceCheck::TooLarge;
    value = number;
    return PriceCheck::Ok;
}
