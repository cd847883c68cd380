#pragma once

#include <QtGlobal>

// The colour scheme of the main window's list, as 32-bit ARGB values. Zero until the
// first readColors; only the user-interface thread reads and writes them.
inline quint32 clrCellBackground = 0;
inline quint32 clrFocusBar = 0;
inline quint32 clrFocusLetter = 0;
inline quint32 clrHeader = 0;
inline quint32 clrLetter = 0;
inline quint32 clrBackground = 0;
inline quint32 clrTopRect = 0;
inline quint32 clrButton = 0;
inline quint32 clrUrgentBox = 0;
inline quint32 clrUrgentLetter = 0;

// Fills the variables from the settings file (iniDir), each key with its own default.
void readColors();
