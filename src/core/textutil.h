#pragma once

#include <QString>

// Trims spaces and control characters (everything up to U+0020) at both ends.
QString trimBlanks(const QString &text);

// Upper-cases only the letters a to z; umlauts and other characters stay as they are.
QString upperAscii(const QString &text);

// A text enclosed in single quotes with every single quote inside it doubled.
QString quoteSQL(const QString &text);

// "1 Eintrag", "3 Einträge": the count with the word in singular or plural.
QString counted(qsizetype count, const QString &one, const QString &many);
