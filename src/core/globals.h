#pragma once

#include <QString>

// Program-wide names, set by the main window's start-up routine (prg_init).
inline QString dataDir; // folder of palunka.db and palunka.ini, with a trailing separator
inline QString iniDir; // directory handed to every settings-file call
inline QString iniFileName; // "palunka.ini"
inline QString dbFileName; // "palunka.db"

// Every statement names its table through these.
inline QString tabMarkt;
inline QString tabListe;
inline QString tabStandard;

// Set when the settings screen closes; the main window's show handling reacts to it.
inline bool settingsChanged = false;

inline const QString settingsSection = QStringLiteral("settings");

// The program's file and table names, with its files in directory (which ends with a
// separator): what the start-up routine sets, for code that runs without the window
// (tests, benchmark).
inline void useProgramNames(const QString &directory)
{
    dataDir = iniDir = directory;
    iniFileName = QStringLiteral("palunka.ini");
    dbFileName = QStringLiteral("palunka.db");
    tabMarkt = QStringLiteral("markt");
    tabListe = QStringLiteral("palist");
    tabStandard = QStringLiteral("standardliste");
}
