/*
 * Loads the SVG pictures of the shared image list by index at construction and renders one on
 * request into a transparent pixmap.
 */
#include "tdm.h"
#include "appidentity.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>


TDM::TDM(QObject *parent)
    : QObject(parent)
{
    initPalunkaResources();
    for (int i = 0; i < imageCount; ++i) {
        // The index is padded to two digits: picture 5 is looked up as ":/images/05.svg".
        const QString path = QStringLiteral(":/images/%1.svg").arg(i, 2, 10, QLatin1Char('0'));
        if (QFile::exists(path))
            m_images[i] = std::make_unique<QSvgRenderer>(path);
    }
}

TDM::~TDM()
{
    // Clears the global only if it points at this module.
    if (DM == this)
        DM = nullptr;
}

bool TDM::hasImage(int index) const
{
    return index >= 0 && index < imageCount && m_images[index] && m_images[index]->isValid();
}

QPixmap TDM::ImageList1(int index, QSize size) const
{
    if (!hasImage(index) || size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    m_images[index]->render(&painter);
    return pixmap;
}
