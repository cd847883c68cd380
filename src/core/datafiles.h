#pragma once

#include <QFileDevice>
#include <QString>

// The files of the data folder. The settings file holds the server password (only
// scrambled) and the database the user's lists: both are for their owner alone.

inline constexpr QFileDevice::Permissions privateFileMode
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The mode path gets when it is written anew: what it has within the owner's read and
// write, or both when it does not exist yet.
QFileDevice::Permissions privateModeFor(const QString &path);

// Takes every right beyond the owner's read and write from an existing file and says so on
// stderr. True when the file had such rights.
bool narrowToPrivate(const QString &path);

// Creates path as an empty file for its owner alone when nothing is there yet, so that a
// library that creates files under the umask (SQLite) finds it and keeps its mode.
void createPrivateFile(const QString &path);

// Older versions kept the per-user data one folder deeper (…/Palunka/Palunka). Moves what
// oldDir holds into newDir, where nothing of the same name is in the way, and removes
// oldDir when it is empty then. Says on stderr what it moved; returns how many entries.
int moveOldDataFolder(const QString &oldDir, const QString &newDir);
