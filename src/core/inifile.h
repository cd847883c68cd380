#pragma once

#include <QString>
#include <QtGlobal>

// The settings file: directory + iniFileName, one section per call. Every call opens,
// reads or writes, and closes the file; nothing is cached. Errors are swallowed: a read
// that fails yields the default, a write that fails is skipped and returns false (which
// only the settings screen's save needs to look at).
// The file is read as UTF-8 (lines in Latin-1 too) or, with a byte-order mark, UTF-16;
// it is written as UTF-8. A write changes the line of its key only.

QString iniReadString(const QString &directory, const QString &section, const QString &key,
                      const QString &defaultValue);
bool iniWriteString(const QString &directory, const QString &section, const QString &key,
                    const QString &value);
qint32 iniReadInteger(const QString &directory, const QString &section, const QString &key,
                      qint32 defaultValue);
qint64 iniReadInt64(const QString &directory, const QString &section, const QString &key,
                    qint64 defaultValue);
bool iniWriteInteger(const QString &directory, const QString &section, const QString &key,
                     qint32 value);
bool iniWriteInt64(const QString &directory, const QString &section, const QString &key,
                   qint64 value);

// Colours are stored as the unsigned decimal of their 32 ARGB bits.
quint32 iniReadColor(const QString &directory, const QString &section, const QString &key,
                     quint32 defaultValue);
bool iniWriteColor(const QString &directory, const QString &section, const QString &key,
                   quint32 argb);

// A settings file that cannot be read as settings at all (not readable, not text, or text
// without a single section or key) is left as it is: reads yield their defaults and
// writes are refused, so it is never replaced by the few keys one write knows.
bool iniFileUnreadable(const QString &directory);
// Moves such a file aside as iniFileName + ".bak" (replacing an older one), so that the
// next writes start a new file. True when no unreadable file is in the way any more.
bool iniSetAsideUnreadable(const QString &directory);

// Turns text that was stored as UTF-8 but decoded one byte per character back into
// the intended letters ("Ã¤" becomes "ä").
QString repairMisdecoded(const QString &text);
