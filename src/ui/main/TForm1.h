#pragma once

#include "dialogs.h"
#include "keycommands.h"
#include "markets.h"
#include "palistmodel.h"
#include "shoppinglist.h"
#include "store.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GlyphButton;
class RoundRect;
class SingleInstance;
class StripScroller;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The mode of the main window; applied only through Setstatus. `delete` belongs to the
// type but no operation sets it (C++ keeps the keyword, hence the underscore).
enum class TStatus { edit, delete_, insert, move, none };

// The main window with all list logic. Its code is split by area of the window:
// lifecycle.cpp (start-up, show, close), window.cpp (building the regions), and one file
// per further area (list view, modes, market bar, item entry, ...).
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // testDataDir: tests hand in a temporary data directory; the program passes none and
    // uses the folder of its executable (or the per-user data folder when that is not
    // writable).
    explicit TForm1(Dialogs &dialogs, const QString &testDataDir = QString(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- public fields
    QString selectedMarkt; // chosen market; empty until the user clicks one
    QString neuer_markt; // market clicked while a move is pending
    int min_rowcount = 0; // least number of rows the grid shows
    bool markMode = false; // mirror of ckb_markmode

    TStatus status() const { return Fstatus; }
    void setStatus(TStatus value) { Setstatus(value); }

    Store store; // both connections; they live as long as the window
    // Every statement on the lists and the markets runs through these two.
    ShoppingList shoppingList {store};
    Markets markets {store};
    Dialogs &dialogs;
    // Ends the application; tests replace it to watch the quit.
    std::function<void()> quitApplication;
    // The local file could not be opened: the program ends.
    bool fatalError = false;
    // Another program runs on the same data folder: this one ends without touching it.
    bool alreadyRunning = false;

    // ---- start-up and lifecycle (lifecycle.cpp)
    void FormCreate();
    void prg_init();
    void FormShow();
    // The window is never closed by a close request; this runs the first matching step.
    void FormCloseQuery();
    void btn_beendenClick();
    // Asks text as a yes/no question; yes runs proc1, no runs proc2, no answer runs neither.
    void Confirm(const QString &text, const std::function<void()> &proc1,
                 const std::function<void()> &proc2);
    // Runs a user action; a store error ends it and its text is shown. Afterwards the undo
    // bar follows what the action recorded (calls may nest; the outermost one counts).
    void guarded(const std::function<void()> &action);

    // ---- store routines of the window (lifecycle.cpp)
    void createTables();
    void buildConnectString();
    bool connectStore();

    // ---- list view (listview.cpp)
    void ShowDatas();
    void clear_sgd_palist();

    // ---- modes (modes.cpp)
    void Setstatus(TStatus value);
    void resetView();
    void disableRowButtons();
    void neuerEintrag();
    void editToggle();
    void action_Delete();
    void moveToggle();
    void ckb_markmodeChange();

    // ---- market bar (marketbar.cpp)
    void ShowMarktButtons();
    void actionTapClick(QObject *Sender);
    void btn_makt_click(QObject *Sender);
    void askMoveArtikel();
    void moveArtikel();

    // ---- item entry (itementry.cpp)
    void btn_eingabe_okClick();
    void btn_leftClick();
    void btn_rightClick();
    // Returns false when nothing was written (duplicate or rejected input).
    bool artikel_hinzufuegen(const QString &markt, const QString &menge, const QString &artikel,
                             const QString &preis, const QString &urgent, bool vorhandentest,
                             bool do_showdatas);
    // Returns false when nothing was written because the entry the panel was filled from
    // is no longer in the list.
    bool artikel_bearbeiten(const QString &selectedMarkt, const QString &menge,
                            const QString &artikel);
    // Runs the store write of a commit; when the store refuses it, the panel stays open
    // with what was typed and the error, saying so, goes on to the user.
    void writeEntry(const std::function<void()> &write);

    // ---- grid cell actions (cellactions.cpp)
    void sgd_palistCellClick(int Column, int Row);
    void sgd_palistCellDblClick();
    void markIsdone();
    void deleteDS();
    void mark_unmark_Urgents(int Row);
    // The entry nr was deleted or ticked off: a pending edit or move of it ends.
    void entryLeftList(qlonglong nr);
    // The entry of a pending move.
    std::optional<qlonglong> movingNr() const;

    // ---- list commands (listcommands.cpp)
    void btn_deleteListeClick();
    void deleteListe();
    void btn_preiseentfernenClick();
    void preiseEntfernen();
    void PreiseAufNull();
    void btn_dringendeSortClick();
    // Stores the market's entries anew in the given order.
    void sortListe(SortOrder order);
    void sortAlphabetisch();
    void sortDringende();
    void dringendeSort();
    void alleEntmarkieren();
    void btn_addPriceClick();
    void addPrice();

    // ---- marked-items menu (markwork.cpp)
    void buildMarkwork(); // the panel's contents, once
    void btn_entmakierenClick();
    void SpeedButton2Click();
    void Rect_MarkierteinMarktverschiebenClick();
    void Rec_markierteloeschenClick();
    void Rect_alleMarkierungenloeschenClick();
    void Rect_allemarkierenClick();
    void Rect_setMarksToTopClick();
    void Rect_ListredoClick();
    // Copies the chosen market's open entries to the clipboard as text for a messenger.
    void Rect_ListeTeilenClick();
    void markierteVerschieben();
    void alleMarkieren();
    void markierungenAufheben();
    void markierteLoeschen();
    // controls of the marked-items menu
    RoundRect *Rectangle2 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QScrollArea *ScrollBox2 = nullptr;
    RoundRect *Rect_MarkierteinMarktverschieben = nullptr;
    QLabel *Llb_MarkierteinMarktverschieben = nullptr;
    RoundRect *Rec_markierteloeschen = nullptr;
    QLabel *Llb_markierteloeschen = nullptr;
    RoundRect *Rect_alleMarkierungenloeschen = nullptr;
    QLabel *lbl_alleMarkierungenloeschen = nullptr;
    RoundRect *Rect_allemarkieren = nullptr;
    QLabel *lbl_allemarkieren = nullptr;
    RoundRect *Rect_setMarksToTop = nullptr;
    QLabel *Llbl_setMarksToTop = nullptr;
    RoundRect *Rect_Listredo = nullptr;
    QLabel *lbl_listRedo = nullptr;
    RoundRect *Rect_ListeTeilen = nullptr;
    QLabel *lbl_listeTeilen = nullptr;

    // ---- side menu and server link (sidemenu.cpp)
    void btn_menuClick();
    void btn_menuCloseClick();
    // The acknowledgement of a side-menu entry: light green for 500 ms, then white.
    void flashButton(QObject *Sender);
    void btn_maerkteClick();
    void btn_mySqlEinstellungenClick();
    void btn_infoClick();
    void btn_sicherungenClick();
    // ---- CSV files (csvwork.cpp): every market and entry out to a file, or added from one.
    void btn_exportImportClick();
    void exportCsv();
    void importCsv();
    void SpeedButton1Click();
    void Rect_updatesClick();
    void LED_GreenClick();
    void LED_redClick();
    void serverVerbinden();
    void btn_DatenVonPCaufHandyClick();
    void btn_DatenVonHandyAufPCClick();
    void datenVonPCaufHandy();
    void datenVonHandyAufPC();
    // Hides the side menu and runs a copy, which needs the server as the active store;
    // otherwise only noServerText is shown. copy returns a note for the user, or nothing.
    void runCopy(const QString &noServerText, const std::function<QString(Store &)> &copy);
    // Builds the contents of the side menu and of the information panel.
    void buildSideMenu();
    void buildInfoPanel();

    // side menu and server link: controls and the three screens it opens
    RoundRect *rect_menuHeader = nullptr;
    QToolButton *btn_menuClose = nullptr;
    QLabel *lbl_hinweis = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    RoundRect *btn_beenden = nullptr;
    RoundRect *btn_maerkte = nullptr;
    RoundRect *btn_DatenVonPCaufHandy = nullptr;
    RoundRect *btn_DatenVonHandyAufPC = nullptr;
    RoundRect *btn_mySqlEinstellungen = nullptr;
    RoundRect *btn_info = nullptr;
    RoundRect *btn_sicherungen = nullptr;
    QLabel *lbl_beenden = nullptr;
    QLabel *lbl_marktVerwaltung = nullptr;
    QLabel *lbl_DatenVonPCaufHandy = nullptr;
    QLabel *lbl_DatenVonHandyAufPC = nullptr;
    QLabel *lbl_mySqlEinstellungen = nullptr;
    QLabel *lbl_info2 = nullptr;
    QLabel *lbl_sicherungen = nullptr;
    RoundRect *btn_exportImport = nullptr;
    QLabel *lbl_exportImport = nullptr;
    RoundRect *Rect_updates = nullptr;
    QLabel *Lbl_update = nullptr;
    QScrollArea *VertScrollBox2 = nullptr;
    RoundRect *Rect_top = nullptr;
    QLabel *lbl_AndroidOS = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *lbl_info_1 = nullptr;
    QLabel *lbl_info_3 = nullptr;
    QLabel *lbl_info_2 = nullptr;
    QLabel *lbl_info4 = nullptr;
    QLabel *lbl_version = nullptr;
    QLabel *lbl_androidVersion = nullptr;
    QLabel *lbl_info_dir1 = nullptr;
    QLabel *lbl_info_dir2 = nullptr;
    QLabel *lbl_tastatur = nullptr; // the keys of the main window and the markets screen
    // Each screen exists only while it is open; closing it deletes it and clears these.
    QPointer<class Tfrm_maerkte> frm_maerkte;
    QPointer<class Tfrm_settings> frm_settings;
    QPointer<class BackupsScreen> frm_sicherungen;

    // ---- undo and redo (undo.cpp)
    // Take back the newest command / do the newest taken-back one again, then show the
    // data anew. Nothing happens while there is nothing to take back or redo, and while an
    // entry is being typed, edited or moved, so that no data changes under it.
    void undoLast();
    void redoLast();
    // How long the undo bar stays.
    static constexpr int undoBarMs = 6000;
    // The bar at the bottom of the list after a command that removed or moved entries.
    QFrame *rect_undo = nullptr;
    QLabel *lbl_undo = nullptr; // what the command did
    QPushButton *btn_rueckgaengig = nullptr; // "btn_rückgängig"
    QTimer *undoBarTimer = nullptr;

    // ---- keyboard and focus (keyboard.cpp)
    // The window's keys; the information panel lists them.
    static std::vector<KeyCommand<TForm1>> keyCommands();
    // Runs a command of the user (guarded), then gives the focus to where the next key
    // belongs: a field of the open entry panel, the open panel over the list, or the list.
    void command(const std::function<void()> &action);
    void placeFocus();
    // The list takes the focus, its current cell in a column the arrow keys move in.
    void focusGrid();
    // Escape: closes the panel on top (the entry panel without saving) or ends a pending move.
    void escapeKey();
    // "Programm beenden?"; yes ends the program.
    void askQuit();
    // Hides one of the panels over the list, in the order a close request does; false when
    // none was shown.
    bool hideOneOverlay();
    // Enter on a row of the list: edits it, as F2; while an entry is being edited or moved,
    // acts as a click on the row's item name (fills the panel from it, or moves the entry
    // there).
    void listEnter();
    // Binds the window's keys, names its controls for assistive tools, and sets the Tab
    // order of the entry panel.
    void setUpKeyboard();
    // The hint over an empty list, or none.
    QString emptyListHint() const;
    void updateEmptyHint();
    QLabel *lbl_leereListe = nullptr; // the hint over an empty list
    StripScroller *marktScroller = nullptr; // wheel, drag and edge arrows of the market bar

    // ---- adaptive layout (layout.cpp)
    void FormResize();
    void Layout1Resize();
    static constexpr int designWidth = 700; // the window's width at start
    // Narrower than the design, as on a phone: small buttons there grow to a finger's size.
    bool phoneSized() const;
    StripScroller *toolScroller = nullptr; // wheel, drag and edge arrows of the tool strip

    // ---- helpers shared by the areas
    void resetMarketButtonLooks();
    void placeEntryPanel();
    // The entry panel's quantity and price as the store takes them, or a German message
    // saying what is wrong with the typed text and (when asked for) the field at fault.
    bool checkEntryNumbers(QString &menge, QString &preis, QString &message,
                           QLineEdit **fault = nullptr) const;
    int selectedRow() const;
    void selectRow(int row);
    // Selects the row of entry nr, when it is shown, and scrolls the selected row into view.
    void showSelectedEntry(std::optional<qlonglong> nr = std::nullopt);
    QString gridCell(int row, int column) const;
    // The chosen market's list as the grid shows it, for the commands that rewrite it.
    SeenList seenList() const { return {selectedMarkt, seenMarker}; }
    // Live lists on the server (live.cpp): every two seconds, while the window is idle,
    // the list and the market bar are read again when another device changed them.
    void checkForChanges();
    void startLiveRefresh();
    QTimer *liveTimer = nullptr;
    // The entry number of a grid row; nothing for padding rows and rows out of range.
    std::optional<qlonglong> rowNr(int row) const;
    bool pricesShown() const;
    void updateLamps(bool serverActive);

    // ---- controls (objectNames equal the member names)
    QWidget *Layout1 = nullptr;
    QFrame *rect_marktinfo = nullptr;
    QFrame *rect_info_in = nullptr;
    QLabel *lbl_info = nullptr;
    QWidget *pnl_eingabe = nullptr;
    QLabel *lbl_menge = nullptr;
    QLabel *lbl_artikel = nullptr;
    QLabel *lbl_preis = nullptr;
    QFrame *rect_ed_menge = nullptr;
    QFrame *rect_ed_artikel = nullptr;
    QFrame *rect_preis = nullptr;
    QLineEdit *ed_menge = nullptr;
    QLineEdit *ed_artikel = nullptr;
    QLineEdit *ed_preis = nullptr;
    QFrame *rect_btnleft_btnright = nullptr;
    QToolButton *btn_left = nullptr;
    QToolButton *btn_right = nullptr;
    GlyphButton *btn_eingabe_ok = nullptr;
    QToolButton *btn_eingabe_cancel = nullptr;
    // The item names used before, offered while the item is typed (itemsuggestions.cpp).
    class ItemSuggestions *itemSuggestions = nullptr;

    QFrame *rect_buttons = nullptr;
    QScrollArea *HorzScrollBox1 = nullptr;
    GlyphButton *btn_deleteListe = nullptr;
    GlyphButton *btn_move = nullptr; // its picture is gly_move
    GlyphButton *btn_delete = nullptr;
    GlyphButton *btn_edit = nullptr;
    GlyphButton *btn_neuerEintrag = nullptr;
    GlyphButton *btn_entmakieren = nullptr;
    GlyphButton *btn_preiseentfernen = nullptr;
    GlyphButton *btn_dringendeSort = nullptr;
    GlyphButton *btn_addPrice = nullptr;
    QWidget *btn_dummy = nullptr;
    QWidget *Layout2 = nullptr;
    GlyphButton *btn_menu = nullptr;
    RoundRect *LED_Green = nullptr;
    RoundRect *LED_red = nullptr;

    QFrame *Rect_HScrollBox = nullptr;
    QScrollArea *H_ScrollBox = nullptr;
    QWidget *marktStrip = nullptr; // the scroll box's content
    QVector<RoundRect *> marktButtons;
    QVector<QLabel *> marktLabels;

    QWidget *rect_sgd_palist = nullptr;
    QTableView *sgd_palist = nullptr;
    PaListModel *palist = nullptr;
    QCheckBox *ckb_markmode = nullptr;

    RoundRect *Rect_menu = nullptr;
    RoundRect *rect_info = nullptr;
    RoundRect *Rect_markwork = nullptr;

    // The nine command buttons of the tool bar, in the order of their table.
    QVector<GlyphButton *> commandButtons() const;

Q_SIGNALS:
    // The active store was chosen again, its whole data was replaced by a copy, or an undo
    // or redo changed it: the open screens read it again.
    void storeChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab stays within the panel that holds the focus (entry panel, menus, information).
    bool focusNextPrevChild(bool next) override;

private:
    void buildWindow(); // window.cpp
    void connectSignals(); // wiring.cpp
    void buildCaptionArea(QVBoxLayout *column);
    void buildToolBar(QVBoxLayout *column);
    void buildMarketStrip(QVBoxLayout *column);
    void buildListArea(QVBoxLayout *column);
    void buildOverlays();
    void buildUndoBar();
    void placeUndoBar();
    void showUndoBar(const QString &text);
    void hideUndoBar();
    // The end of the outermost guarded action: the bar offers to take back what it removed
    // or moved, and goes once anything else was recorded.
    void commandEnded();
    // An entry is being typed, edited or moved: undo and redo wait.
    bool undoWaits() const;
    void runHistoryStep(bool undo);
    // Shows the data after an undo or redo; marketsBefore are the markets as they were.
    void showAfterHistoryStep(const std::vector<Market> &marketsBefore);
    QString chooseDataDir() const;
    // Takes the data folder for this program, or leaves it to the one that has it (brought
    // to the front, or the user told) and ends. False when this program ends.
    bool claimDataDir();
    // A second start on the same folder asks for this window.
    void bringToFront();

    // ---- private fields
    QString origin; // "markwork" while a move of all marked entries is pending
    QString dsnr = QStringLiteral("-1"); // nr cell of the entry chosen for a move
    std::optional<qlonglong> editNr; // the entry the panel was filled from (mode edit)
    ChangeMarker seenMarker; // the server's marker of what the grid and market bar show
    QString Artikelname; // item name of the entry chosen for a move
    int RowHeight_win = 45;
    bool zeile_verschieben = false; // a move is pending
    QString aktuellerMarkt; // market in which the pending move started
    TStatus Fstatus = TStatus::none;
    int rect_infoHeight_Eingabe = 130;
    int rect_infoHeight_Info = 50;
    QSize btn_size {40, 40};
    QString m_testDataDir;
    std::unique_ptr<SingleInstance> m_instance; // the claim on the data folder
    int m_guardDepth = 0; // guarded calls running, nested ones included
    quint64 m_commandSerial = 0; // the history's serial when the current user action began
};

// The main window of the program, while it exists.
inline QPointer<TForm1> Form1;
