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
