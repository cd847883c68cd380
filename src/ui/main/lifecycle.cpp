// Start-up, show handling and the two ways to end the program.
#include "TForm1.h"
#include "colors.h"
#include "datafiles.h"
#include "globals.h"
#include "glyphbutton.h"
#include "inifile.h"
#include "roundrect.h"
#include "singleinstance.h"
#include "tdm.h"
#include "widgetkit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTableView>
#include <QTimer>

TForm1::TForm1(Dialogs &dialogs, const QString &testDataDir, QWidget *parent)
    : QWidget(parent)
    , dialogs(dialogs)
    , quitApplication([] { QCoreApplication::exit(0); })
    , m_testDataDir(testDataDir)
{
    if (!Form1)
        Form1 = this;
    store.linkChanged = [this](bool serverActive) {
        updateLamps(serverActive);
        Q_EMIT storeChanged();
    };
    // A server connection that breaks off or comes back changes only the lamps.
    store.connectionChanged = [this](bool connected) { updateLamps(connected); };
    buildWindow();
    connectSignals();
    FormCreate();
    followWorkArea(this, designWidth);
    startLiveRefresh();
}

TForm1::~TForm1()
{
    store.linkChanged = nullptr;
    store.connectionChanged = nullptr;
}

void TForm1::FormCreate()
{
    settingsChanged = false;
    origin.clear();
    btn_size = QSize(40, 40);
    for (QWidget *button : commandButtons())
        button->setFixedSize(btn_size);
    btn_menu->setFixedSize(btn_size);
    guarded([this] { prg_init(); });
    // A settings file that cannot be read stays as it is (the program runs on the
    // defaults); the user hears of it once, when the window is up.
    if (!fatalError && !alreadyRunning && iniFileUnreadable(iniDir))
        QTimer::singleShot(0, this, [this] {
            dialogs.message(QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen "
                                           "werden. Es gelten die Voreinstellungen; die Datei "
                                           "bleibt unverändert, bis die Einstellungen "
                                           "gespeichert werden.")
                                .arg(QDir::toNativeSeparators(iniDir + iniFileName)));
        });
    Rect_menu->hide();
    rect_info->hide();
    Rect_markwork->hide();
    // No colour has been read yet: the list area stays transparent.
    rect_sgd_palist->setAutoFillBackground(clrBackground != 0);

    // The information panel. Its platform line names the system this build runs on.
    lbl_version->setText(QStringLiteral("App-Name: \"") + QGuiApplication::applicationDisplayName()
                         + QStringLiteral("\" VersionsNr: ")
                         + QCoreApplication::applicationVersion());
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    lbl_AndroidOS->setText(QStringLiteral("%1 %2 bit").arg(kernel).arg(QSysInfo::WordSize));
    lbl_androidVersion->setText(QSysInfo::prettyProductName());
    lbl_info_dir2->setText(dataDir);
}

QString TForm1::chooseDataDir() const
{
    if (!m_testDataDir.isEmpty())
        return QDir(m_testDataDir).absolutePath() + QLatin1Char('/');
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An installed program (under /usr) keeps its data in the per-user folder. run.sh starts
    // a copy of the program that lies in that folder itself.
    const QString dir = QFileInfo(exeDir).isWritable() ? exeDir : userDir;
    QDir().mkpath(dir);
    // Older versions kept the per-user data one folder deeper, under an organisation of the
    // same name.
    if (QFileInfo(dir) == QFileInfo(userDir))
        moveOldDataFolder(userDir + QStringLiteral("/Palunka"), userDir);
    return dir + QLatin1Char('/');
}

bool TForm1::claimDataDir()
{
    m_instance = std::make_unique<SingleInstance>(dataDir);
    switch (m_instance->claim()) {
    case SingleInstance::Outcome::Claimed:
        connect(m_instance.get(), &SingleInstance::activationRequested, this,
                &TForm1::bringToFront);
        // Older versions made both files under the umask, readable by everyone.
        narrowToPrivate(dataDir + iniFileName);
        narrowToPrivate(dataDir + dbFileName);
        return true;
    case SingleInstance::Outcome::OtherRaised:
        qInfo().noquote() << QStringLiteral("Palunka läuft bereits; sein Fenster ist nach vorn "
                                            "geholt.");
        break;
    case SingleInstance::Outcome::OtherUnreachable:
        dialogs.message(QStringLiteral("Palunka läuft bereits."));
        break;
    }
    alreadyRunning = true;
    quitApplication();
    return false;
}

void TForm1::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TForm1::prg_init()
{
    dbFileName = QStringLiteral("palunka.db");
    dataDir = chooseDataDir();
    iniDir = dataDir;
    iniFileName = QStringLiteral("palunka.ini");
    // Once per run: the folder stays the same when the settings are saved.
    if (!m_instance && !claimDataDir())
        return;

    QScreen *screen = this->screen();
    const int screenHeight = screen ? screen->geometry().height() : 1000;
    const int b = screenHeight < 700 ? 4 : 0;
    rect_buttons->setFixedHeight(70 + b);

    for (QWidget *button : commandButtons())
        button->setToolTip(QString());
    rect_btnleft_btnright->show();

    const bool prices
        = iniReadInteger(iniDir, settingsSection, QStringLiteral("enablepreise"), 0) == 1;
    sgd_palist->setColumnHidden(PaListModel::Col_preis, !prices);
    rect_infoHeight_Eingabe = (prices ? 130 : 95) + b;
    dsnr = QStringLiteral("-1");

    RowHeight_win = iniReadInteger(dataDir, settingsSection, QStringLiteral("zeilenhöhe"), 45);
    // A hand-edited height the grid cannot draw falls back to the default.
    if (RowHeight_win < 10 || RowHeight_win > 300)
        RowHeight_win = 45;

    fitToWorkArea(this, designWidth);

    sgd_palist->verticalHeader()->setDefaultSectionSize(RowHeight_win);
    sgd_palist->verticalHeader()->setMinimumSectionSize(std::min(RowHeight_win, 10));
    palist->setHeaderText(PaListModel::col_artikel, QStringLiteral("  Artikel"));
    rect_infoHeight_Info = 50;
    zeile_verschieben = false;
    Rect_menu->hide();
    setWindowTitle(QStringLiteral("Palunka 64bit"));

    buildConnectString();
    connectStore();
    btn_DatenVonPCaufHandy->setEnabled(store.mysqlActive);
    btn_DatenVonHandyAufPC->setEnabled(store.mysqlActive);

    tabMarkt = QStringLiteral("markt");
    tabListe = QStringLiteral("palist");
    tabStandard = QStringLiteral("standardliste");
    createTables();

    pnl_eingabe->hide();
    for (QWidget *button : {btn_neuerEintrag, btn_edit, btn_delete, btn_dringendeSort,
                            btn_deleteListe, btn_entmakieren, btn_preiseentfernen})
        button->setEnabled(false);
    selectedMarkt.clear();
    Setstatus(TStatus::none);

    for (QWidget *w : std::initializer_list<QWidget *> {btn_preiseentfernen, btn_addPrice,
                                                        lbl_preis, rect_preis})
        w->setVisible(prices);
}

void TForm1::FormShow()
{
    if (settingsChanged) {
        settingsChanged = false;
        buildConnectString();
        connectStore();
    }
    ShowMarktButtons();
    readColors();
    QPalette palette = ckb_markmode->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(clrLetter));
    ckb_markmode->setPalette(palette);
    sgd_palist->viewport()->update();
    sgd_palist->horizontalHeader()->viewport()->update();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || fatalError || alreadyRunning)
        return;
    // Its frame is known now: fitted again, frame included.
    fitToWorkArea(this, designWidth);
    command([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->ignore();
    command([this] { FormCloseQuery(); });
}

void TForm1::FormCloseQuery()
{
    if (hideOneOverlay())
        return;
    if (pnl_eingabe->isVisible())
        btn_eingabe_okClick();
    else
        askQuit();
}

void TForm1::btn_beendenClick()
{
    for (qsizetype i = marktButtons.size() - 1; i >= 0; --i) {
        RoundRect *button = marktButtons[i];
        marktButtons[i] = nullptr;
        marktLabels[i] = nullptr;
        delete button;
    }
    quitApplication();
}

void TForm1::Confirm(const QString &text, const std::function<void()> &proc1,
                     const std::function<void()> &proc2)
{
    dialogs.ask(text, true, proc1, proc2);
}

void TForm1::guarded(const std::function<void()> &action)
{
    // A user action may run guarded steps inside it (a question's answer, a screen's own
    // guard): the outermost call alone decides what the undo bar shows.
    if (m_guardDepth++ == 0)
        m_commandSerial = store.history.serial();
    const auto ended = qScopeGuard([this] {
        if (--m_guardDepth == 0)
            commandEnded();
    });
    try {
        action();
    } catch (const LocalFileError &e) {
        // Without its local file the program cannot go on.
        dialogs.error(e.text());
        fatalError = true;
        quitApplication();
    } catch (const ServerUnreachableError &e) {
        // The lamp is red already. Going on with the local file touches neither store's
        // data; otherwise the next action tries the server again.
        Confirm(
            e.text() + QStringLiteral("\n\nMit der lokalen Datei weiterarbeiten?"),
            [this] {
                guarded([this] {
                    store.useLocalFile();
                    ShowDatas();
                });
            },
            [] {});
    } catch (const ListChangedError &e) {
        // Nothing was written: the user sees the list as it is now and tries again.
        dialogs.message(e.text());
        guarded([this] { ShowDatas(); });
    } catch (const StoreError &e) {
        dialogs.error(e.text());
    }
}

void TForm1::createTables()
{
    store.createTables();
}

void TForm1::buildConnectString()
{
    store.buildConnectString();
}

bool TForm1::connectStore()
{
    return store.connectStore();
}

void TForm1::updateLamps(bool serverActive)
{
    LED_Green->setVisible(serverActive);
    LED_red->setVisible(!serverActive);
}

bool TForm1::pricesShown() const
{
    return !sgd_palist->isColumnHidden(PaListModel::Col_preis);
}
