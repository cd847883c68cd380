#include "Tfrm_maerkte.h"
#include "TForm1.h"

Tfrm_maerkte::Tfrm_maerkte(TForm1 *owner)
    : QWidget(owner, Qt::Window)
    , m_main(owner)
{
    setObjectName(QStringLiteral("frm_maerkte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Märkte"));
    resize(480, 600);
}
