/*
 * Registers the compiled-in resources, then sets the application's name, version, desktop file
 * name and window icon, with the last two built from appId; the organisation name and domain are
 * set empty.
 */
#include "appidentity.h"

#include <QApplication>
#include <QIcon>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void initPalunkaResources()
{
    Q_INIT_RESOURCE(palunka);
}

void setApplicationIdentity()
{
    initPalunkaResources();
    QApplication::setApplicationName(QStringLiteral("Palunka"));
    QApplication::setApplicationVersion(QStringLiteral(PALUNKA_VERSION));
    QApplication::setOrganizationName(QString());
    QApplication::setOrganizationDomain(QString());
    QGuiApplication::setDesktopFileName(appId);
    // With appId as shown, this loads ":/icons/de.palunka.palunka.svg" from the resources
    // registered above.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/") + appId + QStringLiteral(".svg")));
}
