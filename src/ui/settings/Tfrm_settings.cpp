#include "Tfrm_settings.h"
#include "TForm1.h"

Tfrm_settings::Tfrm_settings(TForm1 *owner)
    : QWidget(owner, Qt::Window)
    , m_main(owner)
{
    setObjectName(QStringLiteral("frm_settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Einstellungen"));
    if (owner)
        setGeometry(owner->geometry());
}
