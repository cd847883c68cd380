// What the markets screen does to table markt (and to the entries of a market): the
// grid, adding, renaming, deleting, moving, the default markets, and the handlers.
#include "TForm1.h"
#include "Tfrm_maerkte.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString titleText = QStringLiteral("Märkte verwalten");
const QString duplicateText = QStringLiteral("bereits vorhanden");

} // namespace

QString Tfrm_maerkte::idCell(int row) const
{
    const QTableWidgetItem *item = sgd_markt->item(row, 0);
    return item ? item->text() : QString();
}

QString Tfrm_maerkte::nameCell(int row) const
{
    const QTableWidgetItem *item = sgd_markt->item(row, 1);
    return item ? item->text() : QString();
}

int Tfrm_maerkte::currentRow() const
{
    // Only a row the user sees chosen: the grid gets a current cell without a selection when
    // it takes the focus.
    const int row = sgd_markt->currentRow();
    return row >= 0 && row < m_nr.size()
            && sgd_markt->selectionModel()->isRowSelected(row, QModelIndex())
        ? row
        : -1;
}

void Tfrm_maerkte::guarded(const std::function<void()> &action)
{
    bool failed = false;
    m_main->guarded([&] {
        try {
            action();
        } catch (const StoreError &) {
            failed = true;
            throw;
        }
    });
    if (!failed)
        return;
    // Nothing was changed (each change is one transaction): show the store's state again.
    // The error has been shown already; a second one for the same cause would only repeat it.
    try {
        showdatas();
    } catch (const StoreError &) { }
}

int Tfrm_maerkte::findName(const QString &name, int exceptRow) const
{
    const QString key = marketNameKey(name);
    for (int r = 0; r < sgd_markt->rowCount(); ++r) {
        if (r != exceptRow && marketNameKey(nameCell(r)) == key)
            return r;
    }
    return -1;
}

bool Tfrm_maerkte::nameAllowed(const QString &name)
{
    // A market without a name could neither be renamed nor deleted any more.
    if (trimBlanks(name).isEmpty()) {
        m_main->dialogs.message(QStringLiteral("Ein Marktname darf nicht leer sein."));
        return false;
    }
    if (name.toUcs4().size() <= maxNameLength)
        return true;
    m_main->dialogs.message(
        QStringLiteral("Ein Marktname darf höchstens %1 Zeichen lang sein.").arg(maxNameLength));
    return false;
}

Market Tfrm_maerkte::marketAt(int row) const
{
    return {m_nr[row], nameCell(row)};
}

void Tfrm_maerkte::marketGone(const QString &name)
{
    m_main->dialogs.message(
        QStringLiteral("Den Markt „%1“ gibt es so nicht mehr; es wurde nichts geändert.\n"
                       "Die Liste zeigt jetzt die gespeicherten Märkte.")
            .arg(name));
    showdatas();
}

void Tfrm_maerkte::storeChanged()
{
    // The rows may now belong to another store: a pending move of one of them ends.
    zeile_verschieben = false;
    gly_move->setImageIndex(13);
    guarded([this] { showdatas(); });
}

void Tfrm_maerkte::showdatas()
{
    lbl_info->setText(titleText);
    const std::vector<Market> list = m_main->markets.all();
    const int keepRow = sgd_markt->currentRow();
    sgd_markt->clearContents();
    sgd_markt->setRowCount(int(list.size()));
    m_nr.clear();
    for (int r = 0; r < int(list.size()); ++r) {
        const Market &market = list[size_t(r)];
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem(c == 0 ? QString::number(market.nr) : market.name);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            sgd_markt->setItem(r, c, item);
        }
        m_nr << market.nr;
    }
    if (keepRow >= 0 && !list.empty())
        sgd_markt->setCurrentCell(std::min(keepRow, int(list.size()) - 1), 0);
}

void Tfrm_maerkte::Markt_hinzufuegen(const QString &AValue)
{
    lbl_info->setText(titleText);
    if (!nameAllowed(AValue))
        return;
    if (findName(AValue, -1) >= 0) {
        lbl_info->setText(duplicateText);
        return;
    }
    m_main->markets.add(AValue);
    animate();
    showdatas();
}

void Tfrm_maerkte::Markt_bearbeiten(const QString &, const QString &NewValue)
{
    lbl_info->setText(titleText);
    const int row = currentRow();
    if (row < 0 || !nameAllowed(NewValue))
        return;
    // Two markets of one name would share one list for good once the entries move along.
    if (findName(NewValue, row) >= 0) {
        lbl_info->setText(duplicateText);
        return;
    }
    const QString storedName = nameCell(row);
    // The entries go along with their market, so they stay in its list.
    if (!m_main->markets.rename(marketAt(row), NewValue)) {
        marketGone(storedName);
        return;
    }
    // The main window shows this market: it follows the new name, or new entries would
    // go to a market that no longer exists.
    if (!m_main->selectedMarkt.isEmpty() && m_main->selectedMarkt == storedName) {
        m_main->selectedMarkt = NewValue;
        m_main->lbl_info->setText(NewValue);
        m_main->ShowDatas();
    }
    animate();
    showdatas();
}

void Tfrm_maerkte::deleteDS()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (!m_main->markets.removeWithEntries(marketAt(row))) {
        marketGone(nameCell(row));
        return;
    }
    showdatas();
    m_main->clear_sgd_palist();
}

void Tfrm_maerkte::SetDefaults()
{
    m_main->markets.setDefaults();
    showdatas();
}

void Tfrm_maerkte::nothing()
{
    lbl_info->setText(titleText);
}

void Tfrm_maerkte::Confirm(const QString &AText, const std::function<void()> &proc1,
                           const std::function<void()> &proc2)
{
    m_main->dialogs.ask(AText, false, proc1, proc2);
}

void Tfrm_maerkte::animate()
{
    gly_save->setImageIndex(5);
    GlyphButton *glyph = gly_save;
    QTimer::singleShot(100, glyph, [glyph] { glyph->setImageIndex(4); });
}

void Tfrm_maerkte::btn_saveClick()
{
    // Every change is stored at once; the button only confirms that.
    animate();
}

void Tfrm_maerkte::btn_defaultsClick()
{
    guarded([this] {
        Confirm(
            QStringLiteral("Voreinstellungen setzen?"), [this] { SetDefaults(); },
            [this] { nothing(); });
    });
}

void Tfrm_maerkte::btn_moveClick()
{
    gly_move->setImageIndex(19);
    zeile_verschieben = true;
    zu_verschiebende_zeilen_nr = currentRow();
}

void Tfrm_maerkte::btn_deleteClick()
{
    const int row = currentRow();
    const QString name = row < 0 ? QString() : trimBlanks(nameCell(row));
    if (name.isEmpty())
        return;
    lbl_info->setText(name + " löschen?");
    guarded([&] {
        Confirm(
            name + " löschen?" + "\n\r" + "Daten werden auch in der Palunkasliste gelöscht!",
            [this] { deleteDS(); }, [this] { nothing(); });
    });
}

void Tfrm_maerkte::btn_bearbeitenClick()
{
    const int row = currentRow();
    const QString oldName = row < 0 ? QString() : trimBlanks(nameCell(row));
    if (oldName.isEmpty())
        return;
    const QString caption = oldName + " bearbeiten";
    lbl_info->setText(caption);
    const std::optional<QString> newName
        = m_main->dialogs.input(caption, QString(), oldName, maxNameLength);
    if (!newName) {
        nothing();
        return;
    }
    guarded([&] { Markt_bearbeiten(oldName, *newName); });
}

void Tfrm_maerkte::btn_neuerEintragClick()
{
    lbl_info->setText(QStringLiteral("Neuer Eintrag"));
    if (sgd_markt->rowCount() >= maxMarkets) {
        m_main->dialogs.message("mehr als " + QString::number(maxMarkets)
                                + " Märkte nicht möglich");
        return;
    }
    const std::optional<QString> name = m_main->dialogs.input(QStringLiteral("Neuer Eintrag"),
                                                              QString(), QString(), maxNameLength);
    if (!name) {
        nothing();
        return;
    }
    guarded([&] { Markt_hinzufuegen(*name); });
}

void Tfrm_maerkte::sgd_marktCellClick(int Row)
{
    const bool pending = zeile_verschieben;
    const int from = zu_verschiebende_zeilen_nr;
    zeile_verschieben = false;
    gly_move->setImageIndex(13);
    const int to = Row;
    const int rows = int(m_nr.size());
    if (!pending || from < 0 || from >= rows || to < 0 || to >= rows)
        return;

    // The numbers keep their rows; the names between the two rows shift by one.
    guarded([&] {
        if (!m_main->markets.move(marketAt(from), marketAt(to))) {
            marketGone(nameCell(from));
            return;
        }
        animate();
        showdatas();
    });
}
