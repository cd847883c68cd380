// The side menu with the program's less frequent commands, the information panel, and
// the two link lamps that switch between the local file and the server.
#include "TForm1.h"
#include "Tfrm_maerkte.h"
#include "Tfrm_settings.h"
#include "backupsscreen.h"
#include "globals.h"
#include "glyphbutton.h"
#include "inifile.h"
#include "overlayparts.h"
#include "roundrect.h"
#include "transfer.h"

#include "widgetkit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Opens a screen, or shows the one still open again; either way centred on the main
// window and not modal.
template<class Screen> void openScreen(TForm1 &main, QPointer<Screen> &screen)
{
    // A QPointer turns null once its screen is destroyed. A destroyed screen is therefore built
    // anew here, while one that still exists is only shown again.
    if (!screen)
        screen = new Screen(&main);
    const QRect frame = main.frameGeometry();
    // The frame's centre minus half the screen's size. Example: a frame centred at (400, 300) and
    // a screen of 200 by 100 put the screen's top-left at (300, 250).
    screen->move(frame.center() - QPoint(screen->width() / 2, screen->height() / 2));
    screen->show();
    // raise and activateWindow bring a screen that was open but behind other windows back to the
    // front, with the keyboard.
    screen->raise();
    screen->activateWindow();
}

// Writes the server choice to the settings file and keeps the in-memory flag with it.
void writeServerChoice(Store &store, bool server)
{
    iniWriteInteger(iniDir, settingsSection, QStringLiteral("useMySql"), server ? 1 : 0);
    // Set after the write, so the flag and the file hold the same choice.
    store.mysqlSelected = server;
}

// Selects the current market again, so that its list is read from the now active store.
void reselectMarket(TForm1 &w)
{
    // Without a chosen market there is no list to read again.
    if (w.selectedMarkt.isEmpty())
        return;
    for (qsizetype i = 0; i < w.marktButtons.size(); ++i) {
        // Buttons and labels are parallel lists matched by index. A market is found by its label
        // text, and null slots are skipped.
        if (w.marktButtons[i] && w.marktLabels[i] && w.marktLabels[i]->text() == w.selectedMarkt) {
            // Only the first matching label counts; the return ends the search there.
            w.actionTapClick(w.marktButtons[i]);
            return;
        }
    }
}

// The question before a copy: the question as always, and, while the server is active, a
// line saying what the copy replaces by what. When the source is empty it would only wipe
// the target: the question says so, and No becomes the default. Counts that cannot be read
// leave the question as it always was; the copy then reports its own error.
struct CopyQuestion
{
    QString text;
    // False when the copy would only wipe the target, so the dialog offers No as its default.
    bool yesIsDefault = true;
};

QString placeName(Store::Target target)
{
    // Every target other than Server is named Handy.
    return target == Store::Target::Server ? QStringLiteral("Server") : QStringLiteral("Handy");
}

CopyQuestion copyQuestion(Store &store, const QString &question, Store::Target from,
                          Store::Target to)
{
    CopyQuestion q {question};
    // Without an active server, the plain question is asked with Yes as default.
    if (!store.mysqlActive)
        return q;
    DataCounts source, target;
    // Both counts must succeed. A StoreError from either one leaves the plain question.
    try {
        source = countData(store, from);
        target = countData(store, to);
    } catch (const StoreError &) {
        return q;
    }
    // Only an empty source over a non-empty target warns. When both are empty, the else branch
    // describes an ordinary replacement.
    if (source.empty() && !target.empty()) {
        q.text += QStringLiteral("\nAchtung: Auf dem %1 sind keine Daten. Die Daten auf dem %2 "
                                 "(%3) würden gelöscht.")
                      .arg(placeName(from), placeName(to), countsText(target));
        q.yesIsDefault = false;
    } else {
        q.text += QStringLiteral("\nAuf dem %1: %2. Sie werden ersetzt durch %3 vom %4.")
                      .arg(placeName(to), countsText(target), countsText(source), placeName(from));
    }
    return q;
}

} // namespace

void TForm1::buildSideMenu()
{
    // Zero margins and spacing: the header bar lies directly on the scroll area of entries, and
    // both span the whole panel.
    auto *menu = new QVBoxLayout(Rect_menu);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);

    lbl_hinweis = centredLabel("lbl_hinweis", QString(), 16);
    btn_menuClose = closeButton("btn_menuClose", nullptr);
    rect_menuHeader = panelHeader("rect_menuHeader", menu, lbl_hinweis, btn_menuClose);

    auto *entries = new PlacedColumn("ScrollBox1Content");
    // Each row binds the form's member pointers by reference, so the loop fills those fields
    // directly. y is the entry's top within the scroll column, in pixels.
    const struct
    {
        RoundRect *&rect;
        QLabel *&label;
        const char *name, *labelName, *text;
        int y;
        QRgb fill;
    } table[] = {
        {btn_beenden, lbl_beenden, "btn_beenden", "lbl_beenden", "Programm beenden", 11,
         0xFFFF6347}, // tomato
        {btn_maerkte, lbl_marktVerwaltung, "btn_märkte", "lbl_marktVerwaltung", "Märkte verwalten",
         72, 0xFFFFFFFF},
        {btn_DatenVonPCaufHandy, lbl_DatenVonPCaufHandy, "btn_DatenVonPCaufHandy",
         "lbl_DatenVonPCaufHandy", "Daten von PC auf Handy", 134, 0xFFFFFFFF},
        {btn_DatenVonHandyAufPC, lbl_DatenVonHandyAufPC, "btn_DatenVonHandyAufPC",
         "lbl_DatenVonHandyAufPC", "Daten von Handy auf PC", 197, 0xFFFFFFFF},
        {btn_mySqlEinstellungen, lbl_mySqlEinstellungen, "btn_mySqlEinstellungen",
         "lbl_mySqlEinstellungen", "Einstellungen", 262, 0xFFFFFFFF},
        {btn_info, lbl_info2, "btn_info", "lbl_info2", "Info", 323, 0xFFFFFFFF},
        {btn_sicherungen, lbl_sicherungen, "btn_sicherungen", "lbl_sicherungen", "Sicherungen", 385,
         0xFFFFFFFF},
        {btn_exportImport, lbl_exportImport, "btn_exportImport", "lbl_exportImport",
         "Export / Import", 447, 0xFFFFFFFF},
    };
    for (const auto &e : table) {
        e.rect = panelEntry(e.name, e.labelName, QString::fromUtf8(e.text), e.fill, e.label);
        // Side margin 0 here: the scroll area's own side margins give the entries their inset.
        entries->place(e.rect, e.y, 50, 0);
    }
    ScrollBox1 = panelScrollArea("ScrollBox1", entries, menu);
}

void TForm1::buildInfoPanel()
{
    auto *panel = new QVBoxLayout(rect_info);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    auto *column = new PlacedColumn("VertScrollBox2Content");
    Rect_top = new RoundRect;
    Rect_top->setObjectName(QStringLiteral("Rect_top"));
    Rect_top->setRadius(25);
    Rect_top->setFill(QColor(0xF5, 0xF5, 0xF5));
    auto *top = new QGridLayout(Rect_top);
    top->setContentsMargins(0, 0, 0, 0);
    lbl_AndroidOS = centredLabel("lbl_AndroidOS", QString(), 18);
    top->addWidget(lbl_AndroidOS, 0, 0);
    // The close button is a child of the title label and sits in the label's own grid at the top
    // right. It overlaps the title instead of taking a column beside it.
    SpeedButton1 = new QToolButton(lbl_AndroidOS);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setFont(pixelFont(18));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(60, 48);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    auto *close = new QGridLayout(lbl_AndroidOS);
    // The right margin of 8 keeps the button off the rounded edge.
    close->setContentsMargins(0, 0, 8, 0);
    close->addWidget(SpeedButton1, 0, 0, Qt::AlignRight | Qt::AlignTop);
    column->place(Rect_top, 1, 48, 1);

    lbl_info_1 = centredLabel("lbl_info_1", QStringLiteral("Palunka – die Einkaufsliste"), 18);
    lbl_info_3 = centredLabel("lbl_info_3", QStringLiteral("Eine Liste für jeden Markt"), 16);
    lbl_info_2
        = centredLabel("lbl_info_2", QStringLiteral("im Gerät oder auf dem MySQL-Server"), 16);
    lbl_info4 = centredLabel("lbl_info4", QStringLiteral("Geschrieben mit C++ und Qt"), 14);
    lbl_version = centredLabel("lbl_version", QString(), 14);
    lbl_androidVersion = centredLabel("lbl_androidVersion", QString(), 14);
    // These labels may wrap to several lines, so their text starts at the top of their fixed
    // height, not at its middle.
    lbl_androidVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_info_dir1 = centredLabel("lbl_info_dir1", QStringLiteral("Datenverzeichnis:"), 14);
    lbl_info_dir2 = centredLabel("lbl_info_dir2", QString(), 14);
    lbl_info_dir2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The data directory can be selected with the mouse for copying.
    lbl_info_dir2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->place(lbl_info_1, 47, 30, 10);
    column->place(lbl_info_3, 80, 30, 10);
    column->place(lbl_info_2, 113, 50, 10);
    column->place(lbl_info4, 167, 30, 10);
    column->place(lbl_version, 208, 30, 10);
    column->place(lbl_androidVersion, 247, 64, 10);
    column->place(lbl_info_dir1, 319, 25, 10);
    column->place(lbl_info_dir2, 346, 74, 28);
    // The keys, from the tables that bind them.
    lbl_tastatur = centredLabel("lbl_tastatur", QString(), 13);
    lbl_tastatur->setTextFormat(Qt::RichText);
    lbl_tastatur->setText(keyTableHtml(QStringLiteral("Tastatur"), keyRows(keyCommands()))
                          + keyTableHtml(QStringLiteral("Märkte verwalten"),
                                         keyRows(Tfrm_maerkte::keyCommands())));
    // Height 0: the key tables take as many lines as they need at the column's width. They come
    // last because their length varies.
    column->place(lbl_tastatur, 430, 0, 10);
    VertScrollBox2 = verticalScrollArea("VertScrollBox2", column, rect_info);
    // Stretch 1 gives the scroll area all the height left over, so the update bar keeps its 50
    // pixels at the bottom.
    panel->addWidget(VertScrollBox2, 1);

    Rect_updates = new RoundRect(rect_info);
    Rect_updates->setObjectName(QStringLiteral("Rect_updates"));
    Rect_updates->setFixedHeight(50);
    Rect_updates->setRadius(25);
    Rect_updates->setFill(QColor::fromRgba(0xFFA0C2C9));
    Rect_updates->setRadialGradient(true);
    Lbl_update = Rect_updates->label();
    Lbl_update->setObjectName(QStringLiteral("Lbl_update"));
    Lbl_update->setFont(pixelFont(16));
    Lbl_update->setText(QStringLiteral("update"));
    panel->addWidget(Rect_updates);
}

void TForm1::btn_menuClick()
{
    if (Rect_menu->isVisible()) {
        Rect_menu->hide();
    } else {
        // Raised before showing, so the menu lies over the list and the other panels.
        Rect_menu->raise();
        Rect_menu->show();
    }
}

void TForm1::btn_menuCloseClick()
{
    Rect_menu->hide();
}

void TForm1::flashButton(QObject *Sender)
{
    auto *entry = qobject_cast<RoundRect *>(Sender);
    if (!entry)
        return;
    // Only RoundRect senders flash; any other sender is ignored.
    entry->setFill(QColor::fromRgba(0xFF7FFF00));
    // White again after 500 ms; the window stays responsive meanwhile.
    QTimer::singleShot(500, entry, [entry] { entry->setFill(QColor::fromRgba(0xFFFFFFFF)); });
}

void TForm1::btn_maerkteClick()
{
    flashButton(btn_maerkte);
    Rect_menu->hide();
    openScreen(*this, frm_maerkte);
}

void TForm1::btn_mySqlEinstellungenClick()
{
    flashButton(btn_mySqlEinstellungen);
    Rect_menu->hide();
    openScreen(*this, frm_settings);
}

void TForm1::btn_sicherungenClick()
{
    flashButton(btn_sicherungen);
    Rect_menu->hide();
    openScreen(*this, frm_sicherungen);
}

void TForm1::btn_infoClick()
{
    Rect_menu->hide();
    rect_info->raise();
    rect_info->show();
}

void TForm1::SpeedButton1Click()
{
    rect_info->hide();
}

void TForm1::Rect_updatesClick() { }

void TForm1::LED_GreenClick()
{
    // The local file is written as the choice before the count check, so the choice changes even
    // when no connection is made now.
    writeServerChoice(store, false);
    // With fewer than two markets only the choice changes; the next start applies it.
    if (marktButtons.size() < 2)
        return;
    // The connect string first, then the connection, then the market reselected, so that its list
    // comes from the local file.
    buildConnectString();
    connectStore();
    reselectMarket(*this);
}

void TForm1::LED_redClick()
{
    // Yes connects. No changes nothing and only restores the view.
    Confirm(
        QStringLiteral("mit MySQL-Server verbinden?"), [this] { serverVerbinden(); },
        [this] { resetView(); });
}

void TForm1::serverVerbinden()
{
    // With fewer than two market buttons the server is not tried, and the choice stays on the
    // local file.
    if (marktButtons.size() < 2) {
        writeServerChoice(store, false);
        return;
    }
    // Written as server first and taken back if the connection fails, so the file never keeps the
    // server after a failed attempt.
    writeServerChoice(store, true);
    buildConnectString();
    if (!connectStore()) {
        // No message: the red lamp stays.
        writeServerChoice(store, false);
        return;
    }
    // A server that never served this program has no tables yet.
    createTables();
    // The two copy entries become usable once a server connection stands.
    btn_DatenVonPCaufHandy->setEnabled(true);
    btn_DatenVonHandyAufPC->setEnabled(true);
    reselectMarket(*this);
}

void TForm1::btn_DatenVonPCaufHandyClick()
{
    // Here PC means the server and Handy the local file, so this copies from the server to the
    // local file.
    const CopyQuestion q = copyQuestion(store, QStringLiteral("Daten von PC auf Handy kopieren?"),
                                        Store::Target::Server, Store::Target::Local);
    dialogs.ask(
        q.text, q.yesIsDefault, [this] { datenVonPCaufHandy(); }, [this] { resetView(); });
}

void TForm1::btn_DatenVonHandyAufPCClick()
{
    const CopyQuestion q = copyQuestion(store, QStringLiteral("Daten von Handy auf PC kopieren?"),
                                        Store::Target::Local, Store::Target::Server);
    dialogs.ask(
        q.text, q.yesIsDefault, [this] { datenVonHandyAufPC(); }, [this] { resetView(); });
}

void TForm1::datenVonPCaufHandy()
{
    // The first text is shown instead of copying when no server is active.
    runCopy(QStringLiteral("kein Mysql-Server"), [](Store &s) {
        // The backups screen lists the active store's backups, and the server stays active.
        const QString note = transfer::serverToLocal(s);
        // The note from the transfer, when there is one, goes on its own line after the fixed
        // text.
        return QStringLiteral("Sie ist dort zu sehen, sobald die lokale Datei aktiv ist.")
            + (note.isEmpty() ? QString() : u'\n' + note);
    });
}

void TForm1::datenVonHandyAufPC()
{
    runCopy(QStringLiteral("kein MySqlServer"),
            [](Store &s) { return transfer::localToServer(s); });
}

void TForm1::runCopy(const QString &noServerText, const std::function<QString(Store &)> &copy)
{
    Rect_menu->hide();
    // A copy needs both stores, so it runs only while the server is active.
    if (!store.mysqlActive) {
        dialogs.message(noServerText);
        return;
    }
    QString note;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the block ends, also when copy throws, so the wait
        // cursor never stays.
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        note = copy(store);
    }
    // Sent only after a copy that returned, never on the early return for an inactive server.
    Q_EMIT storeChanged();
    // The list and the market bar are not re-read: the server is still the active store.
    QString text = QStringLiteral("Daten wurden übertragen\n"
                                  "Eine Sicherung der alten Daten liegt unter Sicherungen.");
    // Example: an empty note leaves the two fixed lines, and a note "x" adds a third line "x".
    if (!note.isEmpty())
        text += u'\n' + note;
    dialogs.message(text);
}
