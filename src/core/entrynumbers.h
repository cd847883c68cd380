#pragma once

#include <QString>

#include <optional>

// The checks every quantity and price typed or read passes before it reaches the store.

// The largest price, in absolute value, that both stores hold exactly.
constexpr double maxPrice = 99999.99;

// A whole number of at most nine digits, with an optional sign; nothing otherwise.
std::optional<qlonglong> wholeQuantity(const QString &text);

enum class PriceCheck {
    Ok,
    NotANumber,
    TooManyDecimals, // the server keeps two decimals: a third would store another price
    TooLarge, // beyond maxPrice
};

// A price written with a decimal point ("1.29", "-.5", "3."); value is set when Ok.
PriceCheck checkPrice(const QString &text, double &value);
