#pragma once

#include "backups.h"

#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;
class TForm1;

// How many markets and entries, as the user reads it: "1 Markt, 10 Einträge".
QString countsText(const DataCounts &counts);

// The backups screen: the backups of the active store, newest first, each of which can be
// restored over the store's data or deleted. A separate, non-modal window owned by the main
// window, created on opening and freed on closing; it follows the active store.
class BackupsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BackupsScreen(TForm1 *owner);

    enum Column { col_made, col_reason, col_markets, col_entries };

    // Reads the backups of the active store again.
    void showBackups();
    // The backup of the grid's current row; nothing while no row is chosen.
    const Backup *currentBackup() const;
    // The store whose backups the grid shows.
    Store::Target target() const { return m_target; }

    void btn_wiederherstellenClick();
    void btn_loeschenClick();

    // ---- controls (objectNames equal the member names, umlauts kept)
    QFrame *ToolBar1 = nullptr;
    QLabel *lbl_info = nullptr; // the title
    QFrame *Panel2 = nullptr;
    QScrollArea *HorzScrollBox1 = nullptr;
    QToolButton *btn_wiederherstellen = nullptr;
    QToolButton *btn_loeschen = nullptr; // "btn_löschen"
    QToolButton *btn_close = nullptr;
    QLabel *lbl_speicher = nullptr; // which store's backups are listed
    QLabel *lbl_woanders = nullptr; // where the local file's backups are while the server is active
    QTableWidget *sgd_sicherungen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void connectSignals();
    void placeOnScreen();
    void restore(const Backup &backup);
    void updateButtons();
    // Runs a user action; a store error ends it, its text is shown, and the list is read
    // again so that it shows what the store holds.
    void guarded(const std::function<void()> &action);

    TForm1 *m_main;
    Backups m_backups;
    Store::Target m_target = Store::Target::Local;
    std::vector<Backup> m_list; // one per grid row
};
