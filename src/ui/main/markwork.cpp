// The marked-items menu and the commands on marked entries.
#include "TForm1.h"
#include "globals.h"
#include "textutil.h"

#include <QCheckBox>

void TForm1::markierteVerschieben()
{
    origin.clear();
    ckb_markmode->setChecked(false);
    execSQL(QStringLiteral("update ") + tabListe + " set markt = " + quoteSQL(neuer_markt)
            + ", urgent=0 where urgent=1");
    Setstatus(TStatus::none);
    ShowDatas();
}
