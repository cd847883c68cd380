// Live lists on the server: what another device changes shows up by itself.
#include "TForm1.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int checkEveryMs = 2000;

} // namespace

void TForm1::startLiveRefresh()
{
    liveTimer = new QTimer(this);
    liveTimer->setObjectName(QStringLiteral("liveTimer"));
    liveTimer->setInterval(checkEveryMs);
    connect(liveTimer, &QTimer::timeout, this, &TForm1::checkForChanges);
    liveTimer->start();
}

void TForm1::checkForChanges()
{
    // Only while the server holds the lists and nobody is in the middle of something: an
    // open panel, a pending move or a question keep what the user sees as it is. A server
    // that was lost is left to the user's next action, which connects again and says so.
    if (!store.mysqlActive || store.serverLost() || !isVisible() || isMinimized()
        || Fstatus != TStatus::none || pnl_eingabe->isVisible()
        || QApplication::activeModalWidget())
        return;
    std::optional<ChangeMarker> changed;
    try {
        // Before any list was read (no market chosen yet) the market bar is what is shown.
        if (!seenMarker.known()) {
            seenMarker = shoppingList.changeMarker(selectedMarkt);
            return;
        }
        changed = shoppingList.changes(seenMarker, selectedMarkt);
    } catch (const StoreError &) {
        // The lamps tell of a broken connection; the check itself shows nothing.
        return;
    }
    if (!changed)
        return;
    const ChangeMarker &now = *changed;

    // Read again on the same entry and at the same place in the list.
    const std::optional<qlonglong> keepNr = rowNr(selectedRow());
    const int scroll = sgd_palist->verticalScrollBar()->value();
    try {
        if (now.markets != seenMarker.markets)
            ShowMarktButtons();
        if (selectedMarkt.isEmpty())
            seenMarker = now;
        else
            ShowDatas();
    } catch (const StoreError &) {
        return;
    }
    showSelectedEntry(keepNr);
    sgd_palist->verticalScrollBar()->setValue(scroll); // the place the user had, not the entry's
}
