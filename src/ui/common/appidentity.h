#pragma once

#include <QString>

// The name under which desktops, window managers and the per-user folders know the program.
// The desktop file, the icon and the AppStream file are installed under this name.
inline const QString appId = QStringLiteral("de.palunka.palunka");

// Name, version, desktop file and window icon of the application. The organisation stays
// empty, so the per-user data folder is …/share/Palunka and not …/Palunka/Palunka.
void setApplicationIdentity();

// Registers the program's pictures and texts (palunka.qrc); calling it again does no harm.
void initPalunkaResources();
