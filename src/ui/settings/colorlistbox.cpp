#include "colorlistbox.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

// Qt knows the CSS keywords but for rebeccapurple, and adds "transparent", which is no
// colour to choose (its value 0 means "no selection" here).
QStringList cssColorNames()
{
    QStringList names = QColor::colorNames();
    names.removeAll(QStringLiteral("transparent"));
    if (!names.contains(QStringLiteral("rebeccapurple")))
        names << QStringLiteral("rebeccapurple");
    names.sort();
    return names;
}

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(18, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect().adjusted(0, 0, -1, -1), color);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    // The same swatch when selected: the selection must not tint the colour shown.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace

ColorListBox::ColorListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(18, 14));
    // Narrow list: a smaller font leaves room for the long names, the tip shows them whole.
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
    setUniformItemSizes(true);
    for (const QString &name : cssColorNames()) {
        const QColor color = name == QLatin1String("rebeccapurple") ? QColor(0x66, 0x33, 0x99)
                                                                    : QColor::fromString(name);
        auto *item = new QListWidgetItem(swatch(color), name, this);
        item->setData(Qt::UserRole, uint(color.rgba()));
        item->setToolTip(name);
    }
}

quint32 ColorListBox::colorAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(Qt::UserRole).toUInt() : 0;
}

QString ColorListBox::nameAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->text() : QString();
}

quint32 ColorListBox::color() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toUInt();
}

void ColorListBox::setColor(quint32 argb)
{
    if (argb == 0) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    for (int row = 0; row < count(); ++row) {
        if (colorAt(row) == argb) {
            setCurrentRow(row);
            return;
        }
    }
}
