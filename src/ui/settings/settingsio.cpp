// Showing the settings, saving them, the defaults, the switches, the save flash and
// closing the screen.
#include "TForm1.h"
#include "Tfrm_settings.h"
#include "colorlistbox.h"
#include "colors.h"
#include "globals.h"
#include "glyphbutton.h"
#include "inifile.h"
#include "popupcombobox.h"
#include "roundrect.h"
#include "scramble.h"
#include "switchbox.h"
#include "widgetkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr quint32 topBarBlue = 0xFFADD8E6;
constexpr quint32 flashRed = 0xFFFF0000;
constexpr int redDiskette = 4;
constexpr int greenDiskette = 5;

// The server's host when nothing else is known: this machine.
const QString loopbackHost = QStringLiteral("localhost");

// What an empty field is saved as.
const QString serverPlaceholder = QStringLiteral("server unbekannt");
const QString databasePlaceholder = QStringLiteral("database unbekannt");
const QString userPlaceholder = QStringLiteral("user unbekannt");
const QString portPlaceholder = QStringLiteral("3306");
const QString passwordPlaceholder = QStringLiteral("kennwert forlimast");

QString readText(const char *key, const QString &fallback)
{
    return iniReadString(iniDir, settingsSection, QString::fromUtf8(key), fallback);
}

int readNumber(const char *key, int fallback)
{
    return iniReadInteger(iniDir, settingsSection, QString::fromUtf8(key), fallback);
}

bool writeNumber(const char *key, int value)
{
    return iniWriteInteger(iniDir, settingsSection, QString::fromUtf8(key), value);
}

// Writes the settings one key at a time and remembers whether every key reached the
// file; after the first failure (a full disk, a write-protected file) nothing more is
// tried.
class SettingsWriter
{
public:
    void text(const char *key, const QString &value)
    {
        m_ok = m_ok && iniWriteString(iniDir, settingsSection, QString::fromUtf8(key), value);
    }
    void number(const char *key, int value) { m_ok = m_ok && writeNumber(key, value); }
    void number64(const char *key, qint64 value)
    {
        m_ok = m_ok && iniWriteInt64(iniDir, settingsSection, QString::fromUtf8(key), value);
    }
    void color(const char *key, const RoundRect *sample)
    {
        m_ok = m_ok
            && iniWriteColor(iniDir, settingsSection, QString::fromUtf8(key),
                             sample->fill().rgba());
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
};

// A stored value longer than what may be typed is shown, and saved again, whole.
void showStored(QLineEdit *edit, const QString &value)
{
    if (value.size() > edit->maxLength())
        edit->setMaxLength(int(value.size()));
    edit->setText(value);
}

void fillIfBlank(QLineEdit *edit, const QString &placeholder)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(placeholder);
}

// A pasted line break would end the value's line in the settings file and turn the rest
// into a key of its own; it becomes a blank.
void keepOnOneLine(QLineEdit *edit)
{
    QString text = edit->text();
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    edit->setText(text);
}

} // namespace

void Tfrm_settings::FormCreate()
{
    coverMainWindow();
}

void Tfrm_settings::FormShow()
{
    sizeCloseButton(btn_close, onNarrowScreen(this));
    ColorListBox1->show();
    readColors();
    Rect_top->setFill(QColor::fromRgba(clrTopRect));

    Lbl_cellbackground->setText(QStringLiteral("Zeilen-Hintergrund"));
    Lbl_focusBar->setText(QStringLiteral("Tabellenfocus ") + QStringLiteral("(Hintergrund)"));
    lbl_focusSchriftfarbe->setText(QStringLiteral("Tabellenfocus ")
                                   + QStringLiteral("(Schriftfarbe)"));
    lbl_header->setText(QStringLiteral("Tabellenkopf ") + QStringLiteral("(Hintergrund)"));
    lbl_headerSchriftfarbe->setText(QStringLiteral("Tabellenkopf ")
                                    + QStringLiteral("(Schriftfarbe)"));
    // A sample is chosen with Tab and Space as with a click; it is read out by its name.
    for (RoundRect *sample : colorSamples())
        sample->makeKeyboardButton(sample->text());

    setSampleColor(Rect_cellbackground, clrCellBackground);
    setSampleColor(Rect_focusBar, clrFocusBar);
    setSampleColor(Rect_focusSchrift, clrFocusLetter);
    setSampleColor(Rect_Header, clrHeader);
    setSampleColor(Rect_headerSchriftfarbe, clrLetter);
    setSampleColor(Rect_frmBackground, clrBackground);
    setSampleColor(Rect_appHeader, clrTopRect);
    setSampleColor(Rect_Buttons, clrButton);

    showStored(ed_server, readText("server", loopbackHost));
    showStored(ed_database, readText("database", QStringLiteral("palunka")));
    showStored(ed_port, readText("port", QStringLiteral("3306")));
    showStored(ed_user, readText("user", QString()));
    // A stored form that cannot be decoded shows as an empty password.
    showStored(ed_pwd, readStoredPassword(readText("pwd", QString())));

    // Showing writes nothing: the handlers of these controls stay quiet here.
    const QSignalBlocker heightQuiet(cb_zeilenhoehe);
    const QSignalBlocker serverQuiet(sw_useMysqlServer);
    const QSignalBlocker pricesQuiet(Switch_enablePreis);
    // An index outside the list (a hand-edited file) leaves no item selected.
    cb_zeilenhoehe->setCurrentIndex(readNumber("ItmIndex", 0));
    sw_useMysqlServer->setChecked(readNumber("useMySql", 0) == 1);
    if (m_main)
        m_main->store.mysqlSelected = sw_useMysqlServer->isChecked();
    Switch_enablePreis->setChecked(readNumber("enablepreise", 0) == 1);

    Animate();
    coverMainWindow();
}

void Tfrm_settings::saveSettings()
{
    // A settings file that could not be read is kept beside the new one this save starts.
    iniSetAsideUnreadable(iniDir);

    SettingsWriter out;
    out.color("cellbackground", Rect_cellbackground);
    out.color("focusbar", Rect_focusBar);
    out.color("colorheader", Rect_Header);
    out.color("colorletter", Rect_headerSchriftfarbe);
    out.color("focuscolorletter", Rect_focusSchrift);
    const int useMySql = sw_useMysqlServer->isChecked() ? 1 : 0;
    out.number64("useMySql", useMySql);
    out.color("colorButton", Rect_Buttons);
    out.color("colorTopRect", Rect_appHeader);
    out.color("colorbackground", Rect_frmBackground);

    for (QLineEdit *edit : {ed_server, ed_database, ed_port, ed_user})
        keepOnOneLine(edit);
    fillIfBlank(ed_server, serverPlaceholder);
    fillIfBlank(ed_database, databasePlaceholder);
    fillIfBlank(ed_user, userPlaceholder);
    fillIfBlank(ed_port, portPlaceholder);
    fillIfBlank(ed_pwd, passwordPlaceholder);

    out.number("useMySql", useMySql);
    // Written as typed: only blankness was judged on the trimmed text.
    out.text("server", ed_server->text());
    out.text("database", ed_database->text());
    out.text("port", ed_port->text());
    out.text("user", ed_user->text());
    out.text("pwd", scrambleText(ed_pwd->text()));
    out.number("enablepreise", Switch_enablePreis->isChecked() ? 1 : 0);
    out.number("ItmIndex", cb_zeilenhoehe->currentIndex());
    bool isNumber = false;
    const int height = cb_zeilenhoehe->currentText().toInt(&isNumber);
    // No item selected counts as a text that is not a number.
    out.number("zeilenhöhe", isNumber ? height : 40);

    if (!out.ok()) {
        // The screen keeps what was typed, so that the save can be tried again; the main
        // window stays as it was.
        if (m_main)
            m_main->dialogs.error(
                QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: %1 lässt "
                               "sich nicht schreiben (Datenträger voll oder schreibgeschützt?).")
                    .arg(QDir::toNativeSeparators(iniDir + iniFileName)));
        return;
    }

    if (m_main) {
        // A store error ends the save here; everything written above stays written.
        bool reinitialised = false;
        m_main->guarded([this, &reinitialised] {
            m_main->prg_init();
            m_main->FormResize();
            m_main->clear_sgd_palist();
            reinitialised = true;
        });
        if (!reinitialised)
            return;
    }
    Animate();
}

void Tfrm_settings::setDefaultSettings()
{
    const QSignalBlocker heightQuiet(cb_zeilenhoehe);
    const QSignalBlocker serverQuiet(sw_useMysqlServer);
    const QSignalBlocker pricesQuiet(Switch_enablePreis);
    cb_zeilenhoehe->setCurrentIndex(1);

    setSampleColor(Rect_focusBar, 0xFF6495ED); // cornflower blue
    setSampleColor(Rect_focusSchrift, 0xFFFFD700); // gold
    setSampleColor(Rect_cellbackground, 0xFFF5F5DC); // beige
    setSampleColor(Rect_Header, 0xFF000000); // black
    setSampleColor(Rect_headerSchriftfarbe, 0xFFFFFFFF); // white
    setSampleColor(Rect_appHeader, 0xFFADD8E6); // light blue
    setSampleColor(Rect_Buttons, 0xFFA0C2C9);
    setSampleColor(Rect_frmBackground, 0xFFF0FFF0); // honeydew

    ed_server->setText(loopbackHost);
    ed_database->setText(QStringLiteral("palunka"));
    ed_port->setText(QStringLiteral("3306"));
    ed_user->setText(QStringLiteral("root"));
    ed_pwd->setText(QStringLiteral("forlimast"));

    Switch_enablePreis->setChecked(true);
    sw_useMysqlServer->setChecked(false);
    saveSettings();
}

void Tfrm_settings::Confirm(const QString &AText, const std::function<void()> &action)
{
    if (!m_main)
        return;
    if (m_main->dialogs.confirm(AText, true) == Dialogs::Answer::Yes && action)
        action();
}

void Tfrm_settings::Animate()
{
    Rect_top->setFill(QColor::fromRgba(flashRed));
    gly_save->setImageIndex(greenDiskette);
    // Every flash ends on the fixed light blue, whichever started last.
    QTimer::singleShot(100, this, [this] {
        Rect_top->setFill(QColor::fromRgba(topBarBlue));
        gly_save->setImageIndex(redDiskette);
    });
}

void Tfrm_settings::btn_speichernClick()
{
    saveSettings();
}

void Tfrm_settings::btn_defaultsClick()
{
    Confirm(QStringLiteral("Voreinstellungen setzten?"), [this] { setDefaultSettings(); });
}

void Tfrm_settings::btn_closeClick()
{
    close();
}

void Tfrm_settings::sw_useMysqlServerSwitch()
{
    const bool selected = sw_useMysqlServer->isChecked();
    if (m_main)
        m_main->store.mysqlSelected = selected;
    writeNumber("useMySql", selected ? 1 : 0);
    rect_mysqlSettings->setVisible(selected);
    saveSettings();
}

void Tfrm_settings::Switch_enablePreisSwitch()
{
    saveSettings();
}

void Tfrm_settings::cb_zeilenhoeheChange()
{
    // Not saved yet: the red diskette says so until the next save.
    gly_save->setImageIndex(redDiskette);
}

void Tfrm_settings::cb_zeilenhoehePopup()
{
    Animate();
}

void Tfrm_settings::FormHide()
{
    if (m_main)
        m_main->show();
}

void Tfrm_settings::FormClose()
{
    settingsChanged = true;
    if (m_main)
        m_main->guarded([this] { m_main->FormShow(); });
    else
        QCoreApplication::quit();
}
