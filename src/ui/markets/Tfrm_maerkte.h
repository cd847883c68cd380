#pragma once

#include "keycommands.h"
#include "markets.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class GlyphButton;
class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;
class TForm1;

// The markets screen: a separate, non-modal window owned by the main window, created on
// opening and freed on closing. It keeps table markt: adds, renames, deletes (with the
// entries of the market), reorders and resets the markets. Closing it rebuilds the
// main window's market bar.
class Tfrm_maerkte : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_maerkte(TForm1 *owner);

    static constexpr int maxMarkets = 16;
    // What the server's column holds.
    static constexpr int maxNameLength = Store::marketNameMax;

    // ---- operations (maerkteops.cpp)
    void showdatas();
    void Markt_hinzufuegen(const QString &AValue);
    void Markt_bearbeiten(const QString &OldValue, const QString &NewValue);
    void deleteDS();
    void SetDefaults();
    void nothing();
    // Asks a yes/no question with No as the default; yes runs proc1, no runs proc2, any
    // other way of closing runs neither.
    void Confirm(const QString &AText, const std::function<void()> &proc1,
                 const std::function<void()> &proc2);
    void animate();
    // The main window switched the store, replaced its data, or took back or redid a
    // command: show what the store holds now.
    void storeChanged();

    // ---- event handlers (maerkteops.cpp)
    void btn_saveClick();
    void btn_defaultsClick();
    void btn_moveClick();
    void btn_deleteClick();
    void btn_bearbeitenClick();
    void btn_neuerEintragClick();
    void btn_closeClick();
    void sgd_marktCellClick(int Row);

    // ---- keyboard (Tfrm_maerkte.cpp)
    // The screen's keys; the information panel of the main window lists them.
    static std::vector<KeyCommand<Tfrm_maerkte>> keyCommands();
    // Moves the current market one row up (step -1) or down (+1), as the move button and a
    // click on that row do.
    void moveByKey(int step);
    // Ends a pending move; without one, closes the screen.
    void escapeKey();

    // ---- fields
    bool zeile_verschieben = false; // a move is pending
    int zu_verschiebende_zeilen_nr = -1; // grid row of the market to be moved

    // ---- controls (objectNames equal the member names)
    QFrame *ToolBar1 = nullptr;
    QLabel *lbl_info = nullptr;
    QFrame *Panel2 = nullptr;
    QScrollArea *HorzScrollBox1 = nullptr;
    QToolButton *btn_save = nullptr;
    GlyphButton *gly_save = nullptr;
    QToolButton *btn_defaults = nullptr;
    QToolButton *btn_move = nullptr;
    GlyphButton *gly_move = nullptr;
    QToolButton *btn_delete = nullptr;
    QToolButton *btn_bearbeiten = nullptr;
    QToolButton *btn_neuerEintrag = nullptr;
    QToolButton *btn_close = nullptr;
    QTableWidget *sgd_markt = nullptr;

    // The grid's cells of a row: the market's number and name.
    QString idCell(int row) const;
    QString nameCell(int row) const;
    int currentRow() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void connectSignals();
    void FormShow();
    // Runs a user action; a store error ends it, its text is shown, and the grid is read
    // again so that it shows what the store holds.
    void guarded(const std::function<void()> &action);
    // The grid row other than exceptRow whose name equals name, ignoring the case of a to
    // z and surrounding blanks; -1 when there is none.
    int findName(const QString &name, int exceptRow) const;
    // An empty or blank name, or one longer than the server's column, is refused with a
    // message.
    bool nameAllowed(const QString &name);
    // The market of a grid row as the grid shows it.
    Market marketAt(int row) const;
    // The store no longer holds the market the user acted on: say so and show what it holds.
    void marketGone(const QString &name);

    TForm1 *m_main;
    QVector<qlonglong> m_nr; // the market number of each grid row, as read
};
