#include "itemsuggestions.h"
#include "TForm1.h"
#include "money.h"
#include "textutil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int nameRole = Qt::UserRole + 1;

} // namespace

ItemSuggestions::ItemSuggestions(TForm1 &form)
    : QObject(&form)
    , m_form(form)
    , m_completer(new QCompleter(this))
    , m_model(new QStandardItemModel(this))
{
    m_completer->setModel(m_model);
    // The order and the matching are the memory's own; the completer only shows them.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(nameRole);
    m_completer->setMaxVisibleItems(8);
    m_completer->setWidget(form.ed_artikel);
    m_completer->popup()->setObjectName(QStringLiteral("lst_vorschlaege"));
    m_completer->popup()->setFont(form.ed_artikel->font());
    m_completer->popup()->setAccessibleName(QStringLiteral("Vorschläge"));
    // The typing goes on in the item field: the list never takes the window's activation
    // (Qt hands the keys to an open list all the same).
    m_completer->popup()->setAttribute(Qt::WA_ShowWithoutActivating);

    connect(form.ed_artikel, &QLineEdit::textEdited, this, &ItemSuggestions::offer);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &ItemSuggestions::pick);
    connect(form.ed_menge, &QLineEdit::textEdited, this, [this] { m_mengeTyped = true; });
    connect(form.ed_preis, &QLineEdit::textEdited, this, [this] { m_preisTyped = true; });
    form.pnl_eingabe->installEventFilter(this);
    // Installed after the completer's own filter, so it sees the popup's keys first.
    m_completer->popup()->installEventFilter(this);
    form.ed_artikel->installEventFilter(this);
}

QString ItemSuggestions::inListNote()
{
    return QStringLiteral("bereits in der Liste");
}

bool ItemSuggestions::eventFilter(QObject *watched, QEvent *event)
{
    QAbstractItemView *popup = m_completer->popup();
    if (event->type() == QEvent::ShortcutOverride && popup->isVisible()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The window's Escape would close the whole panel; while the list is open the key
        // is the list's.
        event->accept();
        return true;
    }
    if (watched == popup && event->type() == QEvent::KeyPress) {
        // Enter on a suggestion only picks it; the entry is committed by the next Enter.
        // Escape closes the list alone, not the panel under it.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            closeList();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            step(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && chosen().isValid()) {
            const QModelIndex index = chosen();
            closeList();
            pick(index);
            return true;
        }
        return false;
    }
    if (watched == m_form.pnl_eingabe) {
        if (event->type() == QEvent::Show)
            refresh();
        else if (event->type() == QEvent::Hide)
            panelHidden();
    }
    return false;
}

void ItemSuggestions::closeList()
{
    QAbstractItemView *popup = m_completer->popup();
    if (!popup->isVisible())
        return;
    popup->hide();
}

void ItemSuggestions::panelHidden()
{
    closeList();
    // Once the completer has shown its list, Qt leaves the keyboard focus on the hidden
    // item field, which would then swallow the window's shortcuts: the list of entries
    // takes it, as after every closed entry.
    QWidget *focus = QApplication::focusWidget();
    if (focus && m_form.pnl_eingabe->isAncestorOf(focus))
        m_form.sgd_palist->setFocus();
}

void ItemSuggestions::refresh()
{
    m_mengeTyped = false;
    m_preisTyped = false;
    m_model->clear();
    m_memory = {};
    if (trimBlanks(m_form.selectedMarkt).isEmpty())
        return;
    try {
        m_memory = m_form.shoppingList.itemMemory(m_form.selectedMarkt);
    } catch (const StoreError &) {
        // Suggestions are a help only: without them the panel works as ever, and the
        // store's trouble shows with the entry's own write.
    }
}

void ItemSuggestions::offer(const QString &typed)
{
    m_model->clear();
    std::vector<Suggestion> found = m_memory.suggest(typed);
    // Names that cannot be picked go last, so that Down reaches the others first.
    std::stable_partition(found.begin(), found.end(), [](const Suggestion &s) { return !s.inList; });
    for (const Suggestion &s : found) {
        auto *item = new QStandardItem(s.inList ? s.name + QStringLiteral(" – ") + inListNote()
                                                : s.name);
        item->setData(s.name, nameRole);
        item->setData(QVariant::fromValue(s.menge ? *s.menge : -1LL), nameRole + 1);
        item->setData(s.preis, nameRole + 2);
        item->setToolTip(s.name);
        if (s.inList) {
            // Shown so the user sees why the name is not offered, but not to be picked.
            item->setFlags(Qt::NoItemFlags);
            item->setForeground(Qt::gray);
        }
        m_model->appendRow(item);
    }
    if (m_model->rowCount() == 0) {
        closeList();
        return;
    }
    m_completer->complete();
}

QModelIndex ItemSuggestions::chosen() const
{
    // The completer makes the first row current without selecting it: only a selected row
    // is one the user went to.
    return m_completer->popup()->selectionModel()->selectedIndexes().value(0);
}

void ItemSuggestions::step(int direction)
{
    // Past the names that cannot be picked; beyond the first or last one the typed text
    // alone is current again, as with an ordinary completion list.
    QAbstractItemView *popup = m_completer->popup();
    const int rows = m_model->rowCount();
    int row = chosen().isValid() ? chosen().row() : (direction > 0 ? -1 : rows);
    do
        row += direction;
    while (row >= 0 && row < rows && !(m_model->item(row)->flags() & Qt::ItemIsEnabled));
    if (row < 0 || row >= rows) {
        popup->setCurrentIndex(QModelIndex());
        popup->clearSelection();
        return;
    }
    popup->setCurrentIndex(m_model->index(row, 0));
}

void ItemSuggestions::pick(const QModelIndex &index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    m_form.ed_artikel->setText(index.data(nameRole).toString());
    if (m_form.status() != TStatus::insert)
        return;
    const qlonglong menge = index.data(nameRole + 1).toLongLong();
    if (!m_mengeTyped && menge >= 0)
        m_form.ed_menge->setText(QString::number(menge));
    const double preis = index.data(nameRole + 2).toDouble();
    if (!m_preisTyped && m_form.pricesShown())
        m_form.ed_preis->setText(preis != 0 ? plainPrice(preis) : QString());
}
