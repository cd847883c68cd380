#include "widgetkit.h"

#include <QShortcut>
#include <QToolButton>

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
    button->setFixedSize(32, 30);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void undoRedoShortcuts(QWidget *window, const std::function<void()> &undo,
                       const std::function<void()> &redo)
{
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
