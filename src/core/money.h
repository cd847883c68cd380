#pragma once

#include <QLocale>
#include <QString>

// A price as the list shows it: the user's number format with two decimals, empty for a
// price that rounds to zero (decided on the number, so it holds in every locale).
QString formatPrice(double price);
QString formatPrice(double price, const QLocale &locale);

// A price as the entry panel's field and a statement take it: a decimal point, two
// decimals, no digit grouping (1234.50).
QString plainPrice(double price);
