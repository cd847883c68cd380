// The entry panel: typing a new entry or changing the entry of the selected row.
#include "TForm1.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

namespace {

// The price as the store takes it: "," read as ".", an empty text as 0.
QString priceForStore(const QString &typed)
{
    QString text = trimBlanks(typed);
    text.replace(u',', u'.');
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

bool TForm1::checkEntryNumbers(QString &menge, QString &preis, QString &message) const
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?\\d{1,9}$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    menge = trimBlanks(menge);
    if (menge.isEmpty())
        menge = QStringLiteral("1");
    if (!wholeNumber.match(menge).hasMatch()) {
        message = QStringLiteral("Die Menge „%1“ ist keine ganze Zahl.\n"
                                 "Bitte eine ganze Zahl eingeben, zum Beispiel 2.")
                      .arg(menge);
        return false;
    }
    preis = priceForStore(preis);
    bool ok = false;
    const double value = preis.toDouble(&ok);
    if (!decimal.match(preis).hasMatch() || !ok || std::abs(value) >= 10000000.0) {
        message = QStringLiteral("Der Preis „%1“ ist keine gültige Zahl.\n"
                                 "Bitte einen Preis wie 1,29 eingeben oder das Feld leer lassen.")
                      .arg(trimBlanks(ed_preis->text()));
        return false;
    }
    return true;
}

void TForm1::btn_eingabe_okClick()
{
    // Quantity and price are checked before anything changes, so that a typing error
    // keeps the panel open with what was typed.
    QString menge = ed_menge->text();
    QString preis = ed_preis->text();
    if (!trimBlanks(ed_artikel->text()).isEmpty()
        && (Fstatus == TStatus::insert || Fstatus == TStatus::edit)) {
        QString message;
        if (!checkEntryNumbers(menge, preis, message)) {
            dialogs.message(message);
            return;
        }
    }

    pnl_eingabe->hide();
    lbl_info->show();
    lbl_info->setText(selectedMarkt);
    if (trimBlanks(ed_menge->text()).isEmpty())
        ed_menge->setText(QStringLiteral("1"));
    if (trimBlanks(ed_artikel->text()).isEmpty()) {
        ShowDatas();
        Setstatus(TStatus::none);
        return;
    }
    bool duplicate = false;
    if (Fstatus == TStatus::insert)
        duplicate = !artikel_hinzufuegen(selectedMarkt, ed_menge->text(), ed_artikel->text(),
                                         ed_preis->text(), QStringLiteral("0"), true, true);
    if (Fstatus == TStatus::edit)
        artikel_bearbeiten(selectedMarkt, ed_menge->text(), ed_artikel->text());
    Setstatus(TStatus::none);
    ShowDatas();
    if (duplicate)
        lbl_info->setText(QStringLiteral("bereits vorhanden"));
}

bool TForm1::artikel_hinzufuegen(const QString &markt, const QString &menge, const QString &artikel,
                                 const QString &preis, const QString &urgent, bool vorhandentest,
                                 bool do_showdatas)
{
    if (vorhandentest) {
        const QString wanted = trimBlanks(upperAscii(artikel));
        for (int row = 0; row < palist->rowCount(); ++row) {
            if (trimBlanks(upperAscii(gridCell(row, PaListModel::col_artikel))) == wanted)
                return false;
        }
    }
    QString quantity = menge;
    QString price = preis;
    QString message;
    if (!checkEntryNumbers(quantity, price, message))
        throw StoreError(message);
    shoppingList.add(markt,
                     {quantity.toLongLong(), artikel, price.toDouble(),
                      trimBlanks(urgent) == QLatin1String("1")});
    ShowMarktButtons();
    if (do_showdatas)
        ShowDatas();
    Setstatus(TStatus::none);
    const int last = palist->rowCount() - 1;
    if (selectedRow() != last && last >= 0)
        selectRow(last);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
    return true;
}

void TForm1::artikel_bearbeiten(const QString &, const QString &menge, const QString &artikel)
{
    QString quantity = menge;
    QString price = ed_preis->text();
    QString message;
    if (!checkEntryNumbers(quantity, price, message))
        throw StoreError(message);
    const std::optional<qlonglong> nr = rowNr(selectedRow());
    if (!nr)
        return;
    shoppingList.change(*nr, quantity.toLongLong(), artikel, price.toDouble());
    ShowMarktButtons();
    ShowDatas();
    Setstatus(TStatus::none);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

void TForm1::btn_leftClick()
{
    ed_artikel->deselect();
    ed_artikel->cursorBackward(false);
}

void TForm1::btn_rightClick()
{
    ed_artikel->deselect();
    ed_artikel->cursorForward(false);
}

void TForm1::placeEntryPanel()
{
    // Design width 411: the item field stretches, the commit buttons keep to the right.
    const int w = pnl_eingabe->width();
    rect_ed_artikel->setGeometry(75, 40, std::max(80, w - 75 - 106), 33);
    btn_eingabe_ok->setGeometry(w - 58 - 34, 40, 34, 33);
    btn_eingabe_cancel->setGeometry(w - 11 - 32, 30, 32, 30);
}
