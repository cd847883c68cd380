// The entry panel: typing a new entry or changing the entry of the selected row.
#include "TForm1.h"
#include "entrynumbers.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

bool TForm1::checkEntryNumbers(QString &menge, QString &preis, QString &message,
                               QLineEdit **fault) const
{
    menge = trimBlanks(menge);
    if (menge.isEmpty())
        menge = QStringLiteral("1");
    if (fault)
        *fault = ed_menge;
    if (!wholeQuantity(menge)) {
        message = QStringLiteral("Die Menge „%1“ ist keine ganze Zahl.\n"
                                 "Bitte eine ganze Zahl eingeben, zum Beispiel 2.")
                      .arg(menge);
        return false;
    }
    if (fault)
        *fault = ed_preis;
    preis = priceForStore(preis);
    const QString typed = trimBlanks(ed_preis->text());
    double value = 0;
    switch (checkPrice(preis, value)) {
    case PriceCheck::NotANumber:
        message = QStringLiteral("Der Preis „%1“ ist keine gültige Zahl.\n"
                                 "Bitte einen Preis wie 1,29 eingeben oder das Feld leer lassen.")
                      .arg(typed);
        return false;
    case PriceCheck::TooManyDecimals:
        message = QStringLiteral("Der Preis „%1“ hat mehr als zwei Nachkommastellen.\n"
                                 "Bitte einen Preis wie 1,29 eingeben.")
                      .arg(typed);
        return false;
    case PriceCheck::TooLarge:
        message = QStringLiteral("Der Preis „%1“ ist zu groß.\n"
                                 "Bitte einen Preis bis höchstens 99.999,99 eingeben.")
                      .arg(typed);
        return false;
    case PriceCheck::Ok:
        break;
    }
    if (fault)
        *fault = nullptr;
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
        QLineEdit *fault = nullptr;
        if (!checkEntryNumbers(menge, preis, message, &fault)) {
            dialogs.message(message);
            // What is typed next replaces the wrong text instead of being added to some field.
            fault->setFocus();
            fault->selectAll();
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
    QString note; // a caption that outlasts the re-read of the list
    const std::optional<qlonglong> edited
        = Fstatus == TStatus::edit ? editNr : std::optional<qlonglong>();
    if (Fstatus == TStatus::insert
        && !artikel_hinzufuegen(selectedMarkt, ed_menge->text(), ed_artikel->text(),
                                ed_preis->text(), QStringLiteral("0"), true, true))
        note = QStringLiteral("bereits vorhanden");
    if (Fstatus == TStatus::edit
        && !artikel_bearbeiten(selectedMarkt, ed_menge->text(), ed_artikel->text()))
        note = QStringLiteral("Eintrag nicht mehr in der Liste – nichts geändert");
    Setstatus(TStatus::none);
    ShowDatas();
    if (!note.isEmpty())
        lbl_info->setText(note);
    else // the new entry is selected already (the last row), the changed one is sought
        showSelectedEntry(edited);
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
    writeEntry([&] {
        shoppingList.add(markt,
                         {quantity.toLongLong(), artikel, price.toDouble(),
                          trimBlanks(urgent) == QLatin1String("1")});
    });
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

bool TForm1::artikel_bearbeiten(const QString &selectedMarkt, const QString &menge,
                                const QString &artikel)
{
    QString quantity = menge;
    QString price = ed_preis->text();
    QString message;
    if (!checkEntryNumbers(quantity, price, message))
        throw StoreError(message);
    // The entry the panel was filled from, whatever row is selected now.
    bool changed = false;
    if (editNr)
        writeEntry([&] {
            changed = shoppingList.change(*editNr, selectedMarkt, quantity.toLongLong(), artikel,
                                          price.toDouble());
        });
    ShowMarktButtons();
    ShowDatas();
    Setstatus(TStatus::none);
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
    return changed;
}

void TForm1::writeEntry(const std::function<void()> &write)
{
    try {
        write();
    } catch (const LocalFileError &) {
        throw;
    } catch (StoreError &error) {
        // What was typed stays, and the mode with it, so the user can correct it or try again.
        pnl_eingabe->show();
        lbl_info->hide();
        ed_artikel->setFocus();
        error.prependContext(QStringLiteral("Der Eintrag wurde nicht gespeichert.\n"));
        throw;
    }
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
    if (phoneSized()) {
        // Large enough for a finger; the check mark below the cursor keys.
        btn_eingabe_ok->setGeometry(w - 58 - 37, 38, 40, 40);
        btn_eingabe_cancel->setFixedSize(40, 40);
        btn_eingabe_cancel->move(w - 6 - 40, 28);
    } else {
        btn_eingabe_ok->setGeometry(w - 58 - 34, 40, 34, 33);
        btn_eingabe_cancel->setFixedSize(32, 30);
        btn_eingabe_cancel->move(w - 11 - 32, 30);
    }
    // The cursor keys end before the close-style button beside them on a narrow panel.
    const int arrowsRight = btn_eingabe_cancel->x() - 6;
    rect_btnleft_btnright->setGeometry(184, 1, std::clamp(arrowsRight - 184, 60, 113), 37);
}
