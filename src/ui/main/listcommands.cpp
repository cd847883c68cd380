// Commands on the whole list of the chosen market: empty it, remove its prices, sort it,
// clear its marks, and open the entry panel for a free price line.
#include "TForm1.h"
#include "roundrect.h"
#include "textutil.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString freePriceName = QStringLiteral("# plus Preis");

} // namespace

void TForm1::btn_deleteListeClick()
{
    if (trimBlanks(selectedMarkt).isEmpty())
        return;
    Confirm(
        selectedMarkt + "-Liste leeren?", [this] { deleteListe(); }, [this] { resetView(); });
}

void TForm1::deleteListe()
{
    const SeenList seen = seenList();
    shoppingList.empty(selectedMarkt, &seen);
    ShowDatas();
}

void TForm1::btn_preiseentfernenClick()
{
    Confirm(
        "Preise für " + selectedMarkt + " entfernen ?", [this] { preiseEntfernen(); },
        [this] { resetView(); });
}

void TForm1::preiseEntfernen()
{
    PreiseAufNull();
    shoppingList.removePrices(selectedMarkt);
    ShowDatas();
}

void TForm1::PreiseAufNull()
{
    for (int r = 0; r < palist->rowCount(); ++r) {
        palist->setCell(r, PaListModel::Col_preis, QString());
        palist->setPrice(r, 0);
    }
}

void TForm1::btn_dringendeSortClick()
{
    Confirm(
        QStringLiteral("alphabetisch sortieren?"), [this] { sortAlphabetisch(); },
        [this] { resetView(); });
}

void TForm1::sortAlphabetisch()
{
    // Let the question's dialog disappear before the rebuild; no user input in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sortListe(SortOrder::Alphabetical);
}

void TForm1::dringendeSort()
{
    Confirm(
        QStringLiteral("Dringende sortieren?"), [this] { sortDringende(); },
        [this] { resetView(); });
}

void TForm1::sortDringende()
{
    Rect_menu->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sortListe(SortOrder::MarkedFirst);
}

void TForm1::sortListe(SortOrder order)
{
    // New numbers, every entry open again; the grid is emptied first and shows the store's
    // state afterwards, whatever it answered.
    Setstatus(TStatus::none);
    clear_sgd_palist();
    bool sorted = false;
    try {
        const SeenList seen = seenList();
        sorted = shoppingList.sort(selectedMarkt, order, &seen);
    } catch (const ListChangedError &) {
        throw; // the guard says so and shows the list as it is now
    } catch (const StoreError &) {
        ShowDatas(); // nothing changed: show the list as it is stored
        throw;
    }
    if (sorted)
        ShowMarktButtons();

    ShowDatas();
    selectRow(0);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

void TForm1::alleEntmarkieren()
{
    shoppingList.unmarkAll(selectedMarkt);
}

void TForm1::btn_addPriceClick()
{
    addPrice();
}

void TForm1::addPrice()
{
    // The suffix is the number of free price lines shown, not the highest suffix + 1.
    int count = 0;
    for (int r = 0; r < palist->rowCount(); ++r) {
        if (gridCell(r, PaListModel::col_artikel).left(12) == freePriceName)
            ++count;
    }
    rect_marktinfo->setFixedHeight(130);
    pnl_eingabe->setVisible(true);
    Setstatus(TStatus::insert);
    ed_menge->setText(QStringLiteral("1"));
    ed_artikel->setText(freePriceName + QString::number(count));
    ed_preis->clear();
    ed_preis->setFocus();
}
