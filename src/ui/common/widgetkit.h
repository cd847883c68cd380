#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <utility>

class QToolButton;
class QWidget;

// Small helpers every window uses while building its controls.

// A new widget whose objectName is the member's name.
template<class T, class... Args> T *named(const char *name, Args &&...args)
{
    T *widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// The default font at a size in pixels.
QFont pixelFont(int size, bool bold = false);

// The small "✕" button (32 by 30) that closes a panel or a screen; Tab reaches it, and
// assistive tools read it as "Schließen".
QToolButton *closeButton(const char *name, QWidget *parent, int fontSize = 18);
// A close button as above, or 40 × 40 for a finger when finger is true.
void sizeCloseButton(QToolButton *button, bool finger);

// The screen of window is narrower than the desktop design of 700: a phone's, used by touch.
bool onNarrowScreen(const QWidget *window);

// Gives a window the given width (less where the screen is narrower) and the full height of
// its screen's work area, centred at the top of that area, its frame included: no part of it
// starts outside the screen, at any scale. Placed again once the window is up, when a window
// manager has added its frame.
void fitToWorkArea(QWidget *window, int width);

// Fits window to its screen's work area again (as above) whenever that area changes while it
// is shown: a phone turned on its side, a panel of the desktop added or removed.
void followWorkArea(QWidget *window, int width);

// The undo and redo keys of a window: Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z do again.
// A text field with the focus keeps Ctrl+Z for its own typing.
void undoRedoShortcuts(QWidget *window, const std::function<void()> &undo,
                       const std::function<void()> &redo);
