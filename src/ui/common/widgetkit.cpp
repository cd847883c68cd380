/*
 * Builds small controls and keys shared by the windows and sizes windows to the screen's work
 * area. placeOnWorkArea does the sizing; fitToWorkArea runs it at once and, for a shown window,
 * again from the event loop, and followWorkArea reruns fitToWorkArea whenever a screen's available
 * area changes.
 */
#include "widgetkit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cmath>

namespace {

void placeOnWorkArea(QWidget *window, int width)
{
    QScreen *screen = window->screen();
    // Without a screen the window keeps its size and place.
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    // The frame margins come from the native window; without one they count as zero.
    const QMargins frame
        = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const int frameWidth = frame.left() + frame.right();
    // Width capped by the work area less the side frame, and at least 1: asking 900 on a 720-wide
    // area with an 8-pixel side frame gives 712.
    const int w = std::max(1, std::min(width, work.width() - frameWidth));
    const int h = std::max(1, work.height() - frame.top() - frame.bottom());
    window->resize(w, h);
    // move() places the frame's corner.
    window->move(work.left() + int(std::lround((work.width() - w - frameWidth) / 2.0)),
                 work.top());
}

} // namespace

QFont pixelFont(int size, bool bold)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QToolButton *closeButton(const char *name, QWidget *parent, int fontSize)
{
    auto *button = named<QToolButton>(name, parent);
    button->setText(QStringLiteral("✕"));
    button->setFont(pixelFont(fontSize, true));
    button->setAutoRaise(true);
    sizeCloseButton(button, false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(QStringLiteral("Schließen"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void sizeCloseButton(QToolButton *button, bool finger)
{
    button->setFixedSize(finger ? QSize(40, 40) : QSize(32, 30));
}

bool onNarrowScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen && screen->availableGeometry().width() < 700;
}

void undoRedoShortcuts(QWidget *window, const std::function<void()> &undo,
                       const std::function<void()> &redo)
{
    // Parented to the window, so the keys work while the window has the focus and go with it.
    auto *undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window);
    undoKey->setObjectName(QStringLiteral("undoShortcut"));
    QObject::connect(undoKey, &QShortcut::activated, window, undo);
    // Both redo keys: Ctrl+Y as on Windows, Ctrl+Shift+Z as on the Linux desktops.
    auto *redoKey = new QShortcut(window);
    redoKey->setObjectName(QStringLiteral("redoShortcut"));
    redoKey->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QObject::connect(redoKey, &QShortcut::activated, window, redo);
}

void fitToWorkArea(QWidget *window, int width)
{
    placeOnWorkArea(window, width);
    if (window->isVisible())
        QTimer::singleShot(0, window, [window, width] { placeOnWorkArea(window, width); });
}

void followWorkArea(QWidget *window, int width)
{
    // Every screen is watched, but only the one the window is on refits it, and only while shown.
    const auto watch = [window, width](QScreen *screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, window,
                         [window, width, screen] {
                             if (window->isVisible() && window->screen() == screen)
                                 fitToWorkArea(window, width);
                         });
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    // Screens added later get the same watch.
    QObject::connect(qApp, &QGuiApplication::screenAdded, window, watch);
}
