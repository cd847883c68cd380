/*
 * Loads the list's colour scheme from the settings file as ARGB values, each key falling back to
 * its own default when absent. The urgent box and its letter colour are fixed here and read from
 * no key.
 */
#include "colors.h"
#include "globals.h"
#include "inifile.h"

void readColors()
{
    const auto read = [](const char *key, quint32 fallback) {
        return iniReadColor(iniDir, settingsSection, QString::fromUtf8(key), fallback);
    };
    clrCellBackground = read("cellbackground", 0xFFF5F5DC);
    clrFocusBar = read("focusbar", 0xFF6495ED);
    clrFocusLetter = read("focuscolorletter", 0xFFFFD700);
    clrHeader = read("colorheader", 0xFF000000);
    clrLetter = read("colorletter", 0xFFFFFFFF);
    clrButton = read("colorButton", 0xFF4682B4);
    clrTopRect = read("colorTopRect", 0xFFADD8E6);
    clrBackground = read("colorbackground", 0xFFF0FFF0);
    clrUrgentBox = 0xFF8B0000;
    clrUrgentLetter = 0xFFFFFFFF;
}
