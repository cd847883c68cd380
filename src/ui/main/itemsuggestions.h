#pragma once

#include "itemmemory.h"

#include <QObject>

class QCompleter;
class QStandardItemModel;
class TForm1;

// The item names used before, offered in a list under the item field of the entry panel
// while the user types. The names are read once when the panel opens; each keystroke only
// searches them. Picking a name for a new entry also fills the quantity and the price last
// used for it in this market, unless the user already typed into those fields.
class ItemSuggestions : public QObject
{
    Q_OBJECT
public:
    explicit ItemSuggestions(TForm1 &form);

    QCompleter *completer() const { return m_completer; }
    // Reads the names again from the active store, for the chosen market.
    void refresh();

    // The text a suggestion shows for a name the duplicate test would refuse.
    static QString inListNote();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void offer(const QString &typed);
    void panelHidden();
    void closeList();
    void pick(const QModelIndex &index);
    // Moves the current suggestion by one in direction, past those that cannot be picked.
    void step(int direction);
    QModelIndex chosen() const;

    TForm1 &m_form;
    QCompleter *m_completer;
    QStandardItemModel *m_model;
    ItemMemory m_memory;
    bool m_mengeTyped = false;
    bool m_preisTyped = false;
};
