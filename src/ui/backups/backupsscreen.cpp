// The backups screen: its window (built like the markets screen), the list of the active
// store's backups, and restoring and deleting one of them.
#include "backupsscreen.h"
#include "TForm1.h"
#include "screenparts.h"
#include "widgetkit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// The width used both for the window's first size and when fitting it into the work area.
constexpr int screenWidth = 640;

QString number(qlonglong n)
{
    // The German locale groups thousands with a dot: 1234567 becomes "1.234.567".
    return QLocale(QLocale::German).toString(n);
}

QString madeText(const Backup &backup)
{
    // Spelled out, not the locale's short format: the seconds tell backups of one minute apart.
    return backup.made.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Cells are selectable but not editable. AlignVCenter is always added, so callers pass only the
// horizontal alignment.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

// The singular is used only for exactly 1; zero takes the plural. Example: markets 1 and entries
// 10 give "1 Markt, 10 Einträge"; markets 1234 and entries 1 give "1.234 Märkte, 1 Eintrag".
QString countsText(const DataCounts &counts)
{
    return number(counts.markets)
        + (counts.markets == 1 ? QStringLiteral(" Markt, ") : QStringLiteral(" Märkte, "))
        + number(counts.entries)
        + (counts.entries == 1 ? QStringLiteral(" Eintrag") : QStringLiteral(" Einträge"));
}

// With WA_DeleteOnClose, closing frees the window, so each opening builds it anew. buildWindow
// must come before connectSignals, because the connections need the widgets it creates.
BackupsScreen::BackupsScreen(TForm1 *owner)
    : QWidget(owner, Qt::Window)
    , m_main(owner)
    , m_backups(owner->store)
{
    setObjectName(QStringLiteral("frm_sicherungen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sicherungen"));
    buildWindow();
    connectSignals();
    resize(screenWidth, 600);
    followWorkArea(this, screenWidth);
}

void BackupsScreen::buildWindow()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const ScreenTop top = screenTop(column, QStringLiteral("Sicherungen"), 120);
    // The parts returned by screenTop are kept in members, so they can be reached by their names.
    ToolBar1 = top.titleBar;
    lbl_info = top.title;
    Panel2 = top.panel;
    HorzScrollBox1 = top.strip;
    btn_close = top.close;
    btn_close->setToolTip(QStringLiteral("Schließen"));

    btn_wiederherstellen = stripButton(HorzScrollBox1, "btn_wiederherstellen", 22, 11,
                                       QStringLiteral("Sicherung wiederherstellen"));
    btn_loeschen = stripButton(HorzScrollBox1, "btn_löschen", 7, 66,
                               QStringLiteral("Sicherung löschen (Entf)"));
    // Each button's tooltip repeats its accessible name.
    for (QToolButton *button : {btn_wiederherstellen, btn_loeschen})
        button->setToolTip(button->accessibleName());

    lbl_speicher = named<QLabel>("lbl_speicher", this);
    lbl_speicher->setFont(pixelFont(16));
    lbl_speicher->setAlignment(Qt::AlignCenter);
    lbl_speicher->setFixedHeight(32);
    column->addWidget(lbl_speicher);
    lbl_woanders = named<QLabel>("lbl_woanders", this);
    lbl_woanders->setFont(pixelFont(14));
    lbl_woanders->setAlignment(Qt::AlignCenter);
    lbl_woanders->setWordWrap(true);
    // Stays hidden until showBackups finds local backups while the server is the active store.
    lbl_woanders->hide();
    column->addWidget(lbl_woanders);

    sgd_sicherungen = screenGrid("sgd_sicherungen",
                                 {QStringLiteral("Gesichert am"), QStringLiteral("Anlass"),
                                  QStringLiteral("Märkte"), QStringLiteral("Einträge")},
                                 QStringLiteral("Sicherungen"), this);
    // The last section does not stretch. The reason column takes whatever width the three fixed
    // columns leave: 230 + 80 + 95 = 405 pixels of the 640-pixel window.
    QHeaderView *header = sgd_sicherungen->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(col_reason, QHeaderView::Stretch);
    sgd_sicherungen->setColumnWidth(col_made, 230);
    sgd_sicherungen->setColumnWidth(col_markets, 80);
    sgd_sicherungen->setColumnWidth(col_entries, 95);
    column->addWidget(sgd_sicherungen, 1);
}

void BackupsScreen::connectSignals()
{
    connect(btn_wiederherstellen, &QToolButton::clicked, this,
            [this] { btn_wiederherstellenClick(); });
    connect(btn_loeschen, &QToolButton::clicked, this, [this] { btn_loeschenClick(); });
    // The Delete key stays active even while the delete button is disabled, so btn_loeschenClick
    // checks for a chosen backup itself.
    connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
            [this] { btn_loeschenClick(); });
    connect(btn_close, &QToolButton::clicked, this, &QWidget::close);
    // Escape closes the window, which also frees it.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // Every selection change enables or disables both commands.
    connect(sgd_sicherungen, &QTableWidget::itemSelectionChanged, this,
            [this] { updateButtons(); });
    // Queued: the main window's switch, copy or restore has finished before the list is
    // read again.
    connect(
        m_main, &TForm1::storeChanged, this, [this] { m_main->guarded([this] { showBackups(); }); },
        Qt::QueuedConnection);
}

// Spontaneous show events come from the window system, for example when the window is restored
// from minimised. Only a show started by the program places the window again and reads the list
// again.
void BackupsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    placeOnScreen();
    guarded([this] { showBackups(); });
}

void BackupsScreen::placeOnScreen()
{
    // As tall as the work area, centred horizontally at the top, as the markets screen.
    fitToWorkArea(this, screenWidth);
    sizeCloseButton(btn_close, onNarrowScreen(this));
}

// done becomes true only once action has returned inside m_main->guarded. If m_main->guarded
// returns without it, the action was cut short and the grid is read again.
void BackupsScreen::guarded(const std::function<void()> &action)
{
    bool done = false;
    m_main->guarded([&] {
        action();
        done = true;
    });
    if (done)
        return;
    // The error has been shown already; a second one for the same cause would only repeat it.
    try {
        showBackups();
    } catch (const StoreError &) { }
}

void BackupsScreen::showBackups()
{
    // The id is taken before m_list is replaced, because currentBackup indexes the old list.
    // Matching by id keeps the same backup chosen when rows shift. Example: the backup at row 0 is
    // chosen and a new backup appears above it; the chosen backup moves to row 1, and keepRow
    // becomes 1.
    const QString keepId = currentBackup() ? currentBackup()->id : QString();
    m_target = m_main->store.active();
    m_list = m_backups.list(m_target);

    const bool local = m_target == Store::Target::Local;
    if (m_list.empty())
        lbl_speicher->setText(local ? QStringLiteral("Noch keine Sicherungen der lokalen Datei")
                                    : QStringLiteral("Noch keine Sicherungen auf dem Server"));
    else
        lbl_speicher->setText(local ? QStringLiteral("Sicherungen der lokalen Datei")
                                    : QStringLiteral("Sicherungen auf dem Server"));
    // A copy to the device keeps its backup on the device while the server stays active:
    // the user is told where to find it.
    const qsizetype elsewhere = local ? 0 : qsizetype(m_backups.found(Store::Target::Local).size());
    lbl_woanders->setVisible(elsewhere > 0);
    lbl_woanders->setText(
        elsewhere == 1
            ? QStringLiteral("Eine Sicherung der lokalen Datei erscheint hier, sobald die lokale "
                             "Datei aktiv ist.")
            : QStringLiteral("%1 Sicherungen der lokalen Datei erscheinen hier, sobald die "
                             "lokale Datei aktiv ist.")
                  .arg(elsewhere));

    // Spans are cleared first, so a "beschädigt" span from an earlier read cannot cover a row that
    // now has counts. The row count then matches m_list index for index.
    sgd_sicherungen->clearSpans();
    sgd_sicherungen->clearContents();
    sgd_sicherungen->setRowCount(int(m_list.size()));
    int keepRow = -1;
    for (int r = 0; r < int(m_list.size()); ++r) {
        const Backup &backup = m_list[size_t(r)];
        sgd_sicherungen->setItem(r, col_made, cell(madeText(backup)));
        sgd_sicherungen->setItem(r, col_reason, cell(reasonText(backup.reason)));
        // A backup without counts is shown as damaged: one red cell spanning the markets and
        // entries columns.
        if (backup.counts) {
            sgd_sicherungen->setItem(r, col_markets,
                                     cell(number(backup.counts->markets), Qt::AlignRight));
            sgd_sicherungen->setItem(r, col_entries,
                                     cell(number(backup.counts->entries), Qt::AlignRight));
        } else {
            QTableWidgetItem *damaged = cell(QStringLiteral("beschädigt"), Qt::AlignHCenter);
            damaged->setForeground(QColor(0xB7, 0x1C, 0x1C));
            sgd_sicherungen->setItem(r, col_markets, damaged);
            sgd_sicherungen->setSpan(r, col_markets, 1, 2);
        }
        if (backup.id == keepId)
            keepRow = r;
    }
    // Only the backup chosen before stays chosen: a command never moves on to another one.
    sgd_sicherungen->clearSelection();
    // Clearing the current cell as well leaves currentBackup with no row, so updateButtons
    // disables both commands.
    if (keepRow >= 0)
        sgd_sicherungen->selectRow(keepRow);
    else
        sgd_sicherungen->setCurrentCell(-1, -1);
    updateButtons();
}

const Backup *BackupsScreen::currentBackup() const
{
    // A row that is current but not selected counts as no choice. The returned pointer stays valid
    // only until showBackups replaces m_list.
    const int row = sgd_sicherungen->currentRow();
    if (row < 0 || row >= int(m_list.size())
        || !sgd_sicherungen->selectionModel()->isRowSelected(row, QModelIndex()))
        return nullptr;
    return &m_list[size_t(row)];
}

void BackupsScreen::updateButtons()
{
    const bool chosen = currentBackup() != nullptr;
    btn_wiederherstellen->setEnabled(chosen);
    btn_loeschen->setEnabled(chosen);
}

void BackupsScreen::btn_wiederherstellenClick()
{
    if (!currentBackup())
        return;
    const Backup backup = *currentBackup(); // the list is read again before the answer is used
    // Damaged backups are refused before any question is asked; deleting them still works.
    if (!backup.counts) {
        m_main->dialogs.message(QStringLiteral("Die Sicherung vom %1 ist beschädigt und kann "
                                               "nicht wiederhergestellt werden. Sie kann nur "
                                               "gelöscht werden.")
                                    .arg(madeText(backup)));
        return;
    }
    // Example: while the local file is active, the question ends "Die jetzigen Daten der lokalen
    // Datei werden dadurch ersetzt".
    const QString current = m_target == Store::Target::Local ? QStringLiteral("der lokalen Datei")
                                                             : QStringLiteral("auf dem Server");
    const QString question
        = QStringLiteral("Sicherung vom %1 wiederherstellen?\nSie enthält %2. Die jetzigen "
                         "Daten %3 werden dadurch ersetzt; sie bleiben als neue Sicherung "
                         "erhalten.")
              .arg(madeText(backup), countsText(*backup.counts), current);
    // No is the default button. ask runs restore before it returns, so the references to backup
    // and question are still valid. Answering no or closing the box does nothing.
    guarded([&] { m_main->dialogs.ask(question, false, [&] { restore(backup); }, {}); });
}

// An empty note shows no message.
void BackupsScreen::restore(const Backup &backup)
{
    // The list shows the active store's backups; it is read again at every switch.
    const QString note = m_backups.restore(m_target, backup);
    m_main->ShowMarktButtons();
    // Without a chosen market the window shows no list, and no total either.
    if (!m_main->selectedMarkt.isEmpty())
        m_main->ShowDatas();
    // This also reaches this screen's queued connection, which reads the list again once this call
    // has finished, so restore does not call showBackups itself.
    Q_EMIT m_main->storeChanged();
    if (!note.isEmpty())
        m_main->dialogs.message(note);
}

void BackupsScreen::btn_loeschenClick()
{
    if (!currentBackup())
        return;
    // Deleting takes no counts check, so damaged backups can be removed.
    const Backup backup = *currentBackup();
    const QString question = QStringLiteral("Sicherung vom %1 löschen?\nSie kann danach nicht "
                                            "mehr wiederhergestellt werden.")
                                 .arg(madeText(backup));
    guarded([&] {
        m_main->dialogs.ask(question, false,
                            [&] {
                                m_backups.remove(m_target, backup);
                                // The deleted backup's id is no longer in the list, so no row
                                // stays chosen and both commands are disabled.
                                showBackups();
                            },
                            {});
    });
}
