#include "widgetkit.h"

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
