#pragma once

#include <QString>
#include <QtGlobal>

// The settings file: directory + iniFileName, one section per call. Every call opens,
// reads or writes, and closes the file; nothing is cached. Errors are swallowed: a read
// that fails yields the default, a write that fails is skipped.

QString iniReadString(const QString &directory, const QString &section, const QString &key,
                      const QString &defaultValue);
void iniWriteString(const QString &directory, const QString &section, const QString &key,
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

// Turns text that was stored as UTF-8 but decoded one byte per character back into
// the intended letters ("Ã¤" becomes "ä").
QString repairMisdecoded(const QString &text);
