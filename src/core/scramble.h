#pragma once

#include <QString>

// The server password is kept in the settings file in a scrambled form, so that it
// cannot be read at a glance. There is no key: anyone who knows the rule can undo it.

// Marks a scrambled text; stands reversed at the end of the stored form.
inline constexpr char16_t scrambledMarker[] = u"<#*~>";
// Marks a result of unscrambling.
inline constexpr char16_t unscrambledMarker[] = u"<~*#>";

QString scrambleText(const QString &text);
QString unscrambleText(const QString &text);
QString stripScrambleMarker(const QString &text);

// Trim, unscramble, strip the marker, trim: how every reader turns the stored value of
// key `pwd` into the password.
QString readStoredPassword(const QString &stored);
