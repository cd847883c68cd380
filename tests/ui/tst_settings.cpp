// The settings screen: showing and saving the settings, the defaults, the switches, the
// colour editing, the settings file as other programs see it, and the main window taking
// the new settings up.
#include "Tfrm_settings.h"
#include "colorlistbox.h"
#include "colors.h"
#include "formfixture.h"
#include "fulldisk.h"
#include "globals.h"
#include "glyphbutton.h"
#include "inifile.h"
#include "popupcombobox.h"
#include "roundrect.h"
#include "scramble.h"
#include "switchbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringEncoder>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

namespace {

// The lines of section [settings] as another program reads them: key and raw text, in
// the order of the file.
QList<std::pair<QString, QString>> fileEntries(const QString &dir)
{
    // Reads the settings file directly, without the program's own settings routines, so the checks
    // see what any other reader of the file would see; a missing file gives an empty list.
    QFile file(dir + "palunka.ini");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<std::pair<QString, QString>> entries;
    bool inSettings = false;
    // Lines are split on \n and trimmed, so a \r\n ending or blanks around a line reach neither
    // key nor value.
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            // A bracketed line starts a new section; only lines under [settings] are collected, up
            // to the next header.
            inSettings = line == "[settings]";
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 needs a non-empty key, so lines such as "==" or "=x" are skipped; repeated keys
        // are all kept in file order, which lets tests count them.
        if (inSettings && eq > 0)
            entries.append({line.left(eq), line.mid(eq + 1)});
    }
    return entries;
}

QMap<QString, QString> fileValues(const QString &dir)
{
    QMap<QString, QString> values;
    // Where a key occurs twice, the later line overwrites the earlier one.
    for (const auto &[key, value] : fileEntries(dir))
        values[key] = value;
    return values;
}

QByteArray fileBytes(const QString &dir)
{
    QFile file(dir + "palunka.ini");
    // An absent or unreadable file reads as an empty byte array, so byte comparisons before and
    // after a save also cover the case of no file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &dir, const QByteArray &content)
{
    QFile file(dir + "palunka.ini");
    // Truncate makes the given content the whole file; a failed open fails the running test from
    // inside this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

quint32 textColor(const QLabel *label)
{
    // Colours are compared as 32-bit ARGB values, so expectations can be written as hex literals
    // such as 0xFF000000.
    return label->palette().color(QPalette::WindowText).rgba();
}

quint32 fillOf(const RoundRect *rect)
{
    return rect->fill().rgba();
}

// The resting fill of the settings screen's top bar, which it returns to after each flash.
constexpr quint32 lightBlue = 0xFFADD8E6;

// Whether a write-protected settings file is written all the same (as the administrator
// may, where the settings routines go by the permission to write alone).
bool readOnlyFilesAreWritten()
{
    // Only a process with effective user id 0 can write a file that lacks write permission, so any
    // other user returns false without probing.
    if (geteuid() != 0)
        return false;
    QTemporaryDir probe;
    const QString dir = probe.path() + u'/';
    // Probes in a temporary folder: writes 1, drops the file to owner-read only, writes 2, and
    // reports whether the 2 arrived.
    iniWriteString(dir, settingsSection, "probe", "1");
    QFile::setPermissions(dir + iniFileName, QFile::ReadOwner);
    iniWriteString(dir, settingsSection, "probe", "2");
    return iniReadString(dir, settingsSection, "probe", QString()) == "2";
}

// What a save that could not write the settings file says.
QString notSavedText(const QString &dir)
{
    // Built from the folder so the expected message names the exact path the save tried to write.
    return "Die Einstellungen konnten nicht gespeichert werden: " + dir
        + "palunka.ini lässt sich nicht schreiben (Datenträger voll oder schreibgeschützt?).";
}

// A main window with the settings screen opened on it, as the side menu opens it.
class SettingsFixture
{
public:
    explicit SettingsFixture(const std::optional<ServerEnv> &server = std::nullopt)
        : f(server)
    { }

    Tfrm_settings &open()
    {
        // The main window is started once per fixture; later calls of open() only make a new
        // screen on it, so a test can close, reopen and see what was saved.
        if (!started) {
            f.start();
            started = true;
        }
        // The screen is a child of the main window, and screen is a QPointer, so it turns null
        // once a closed screen has been deleted.
        screen = new Tfrm_settings(&f.form());
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen);
        f.settle();
        return *screen;
    }
    // Closes the screen and lets it be freed.
    void close()
    {
        // Closing goes through the close button so the screen's own close handling runs.
        screen->btn_close->click();
        f.settle();
        // Deferred deletes are processed so a screen freed with deleteLater is gone before a test
        // checks screen for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void clickSample(RoundRect *sample) { QTest::mouseClick(sample, Qt::LeftButton); }
    void clickColor(const QString &name)
    {
        ColorListBox *list = screen->ColorListBox1;
        // Colours are found by their exact name; a missing name fails with that name.
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable("no colour " + name));
        list->scrollToItem(found.first());
        // Scrolls to the item and clicks the centre of its rectangle in the list's viewport, so
        // the list's own click handling applies the colour as a user's click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    void clickSave() { screen->btn_save->click(); }
    // Sets a switch without running its handler (as if it had been so when shown).
    static void preset(QCheckBox *box, bool on)
    {
        // Signals are blocked so the switch's toggle handler, which saves at once, does not run;
        // the value only counts at the next explicit save.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    // Reads one key from the file on disk; a key that is not there gives an empty string.
    QString stored(const QString &key) { return fileValues(f.dir()).value(key); }

    FormFixture f;
    QPointer<Tfrm_settings> screen;
    bool started = false;
};

} // namespace

// The tests open the settings screen through SettingsFixture and judge every save by reading the
// file with fileEntries, apart from the program's own reading code.
class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstShowWithoutSettingsFile()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        TForm1 &main = s.f.form();
        // The screen is a window of its own, parented to the main window and placed on the main
        // window's geometry.
        QCOMPARE(w.windowTitle(), QStringLiteral("Einstellungen"));
        QVERIFY(w.isWindow());
        QCOMPARE(w.parentWidget(), &main);
        QCOMPARE(w.geometry(), main.geometry());

        // The flash at the end of the showing: red bar and green diskette, then back.
        QCOMPARE(fillOf(w.Rect_top), 0xFFFF0000u);
        QCOMPARE(w.gly_save->imageIndex(), 5);
        // QTRY_COMPARE polls, since the flash ends some time after the showing and not at once.
        QTRY_COMPARE(fillOf(w.Rect_top), lightBlue);
        QCOMPARE(w.gly_save->imageIndex(), 4);

        // The close button ends 5 pixels inside the right edge; geometry().right() is inclusive,
        // hence width() - 1 - 5.
        QCOMPARE(w.Rect_top->height(), 50);
        QCOMPARE(w.btn_save->size(), QSize(46, 46));
        QCOMPARE(w.btn_save->x(), 8);
        QCOMPARE(w.Rect_defaults->geometry(), QRect(80, 9, 177, 32));
        QCOMPARE(w.lbl_defaults->text(), QStringLiteral("Voreinstellungen"));
        QCOMPARE(w.btn_close->geometry().right(), w.width() - 1 - 5);
        QVERIFY(w.rect_mysqlSettings->isVisible());
        QCOMPARE(w.rect_mysqlSettings->height(), 265);
        QCOMPARE(w.lbl_MySqlEinstellungen->text(), QStringLiteral("MySql-Einstellungen"));
        QCOMPARE(w.Rect_UseMysql->height(), 80);
        QCOMPARE(w.VertScrollBox1->width(), 252);
        QCOMPARE(w.ColorListBox1->width(), 150);
        QVERIFY(w.ColorListBox1->isVisible());

        // Captions of the edits, and the lengths the server's columns allow.
        const QList<std::tuple<QLineEdit *, const char *, const char *, int>> edits
            = {{w.ed_server, "lbl_server", "Server (Host)", 60},
               {w.ed_database, "lbl_database", "Database", 30},
               {w.ed_user, "lbl_user", "User", 60},
               {w.ed_port, "lbl_port", "Port", 60},
               {w.ed_pwd, "lbl_pwd", "Passwort", 30}};
        // Each edit must carry its caption label, allow the listed length, show its text unmasked
        // (the password too) and be wider than 236 pixels.
        for (const auto &[edit, labelName, caption, maxLength] : edits) {
            auto *label = w.findChild<QLabel *>(labelName);
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromUtf8(caption));
            QCOMPARE(edit->maxLength(), maxLength);
            QCOMPARE(edit->echoMode(), QLineEdit::Normal);
            QVERIFY(edit->width() > 236);
        }
        QCOMPARE(w.findChild<QLabel *>("lbl_useMysqlServer")->text(),
                 QStringLiteral("MySql-Server"));
        QCOMPARE(w.findChild<QLabel *>("lbl_enablePreis")->text(), QStringLiteral("Preise"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lbl_zeilenhöhe"))->text(),
                 QStringLiteral("Zeilenhöhe"));
        QStringList heights;
        // The row heights run from 25 to 70 in steps of 5, ten entries, and ItmIndex stores the
        // position: 60 is at position 7, 30 at position 1.
        for (int i = 0; i < w.cb_zeilenhoehe->count(); ++i)
            heights << w.cb_zeilenhoehe->itemText(i);
        QCOMPARE(heights,
                 QStringList({"25", "30", "35", "40", "45", "50", "55", "60", "65", "70"}));
        // The combo is reachable under its umlaut object name as well.
        QCOMPARE(w.findChild<PopupComboBox *>(QStringLiteral("cb_zeilenhöhe")), w.cb_zeilenhoehe);

        // The values a missing file stands for.
        QCOMPARE(w.ed_server->text(), QStringLiteral("localhost"));
        // Without a settings file the connection fields take fixed defaults, user and password
        // stay empty and the first row height, 25, is chosen.
        QCOMPARE(w.ed_database->text(), QStringLiteral("palunka"));
        QCOMPARE(w.ed_port->text(), QStringLiteral("3306"));
        QCOMPARE(w.ed_user->text(), QString());
        QCOMPARE(w.ed_pwd->text(), QString());
        QCOMPARE(w.cb_zeilenhoehe->currentText(), QStringLiteral("25"));
        QVERIFY(!w.sw_useMysqlServer->isChecked());
        QVERIFY(!w.Switch_enablePreis->isChecked());

        // The samples in their order, with tags, texts and the scheme's default colours.
        QCOMPARE(w.lbl_tblColors->text(), QStringLiteral("Tabellenfarben"));
        QCOMPARE(w.lbl_formColors->text(), QStringLiteral("App-Farben"));
        const QList<std::tuple<const char *, const char *, QString, quint32>> samples
            = {{"Rect_cellbackground", "Lbl_cellbackground", "Zeilen-Hintergrund", 0xFFF5F5DC},
               {"Rect_focusBar", "Lbl_focusBar", "Tabellenfocus (Hintergrund)", 0xFF6495ED},
               {"Rect_focusSchrift", "lbl_focusSchriftfarbe", "Tabellenfocus (Schriftfarbe)",
                0xFFFFD700},
               {"Rect_Header", "lbl_header", "Tabellenkopf (Hintergrund)", 0xFF000000},
               {"Rect_headerSchriftfarbe", "lbl_headerSchriftfarbe", "Tabellenkopf (Schriftfarbe)",
                0xFFFFFFFF},
               {"Rect_frmBackground", "lbl_frmbackground", "App-Hintergrund", 0xFFF0FFF0},
               {"Rect_appHeader", "Lbl_appHeader", QStringLiteral("App-Kopf/Fuß"), 0xFFADD8E6},
               {"Rect_Buttons", "Llb_buttons", "Buttons", 0xFF4682B4}};
        // Tags start at 1: tagOf must equal ++tag, so the first sample carries tag 1 and the
        // eighth tag 8, each also at its position in colorSamples().
        int tag = 0;
        int lastBottom = 0;
        for (const auto &[rectName, labelName, text, color] : samples) {
            auto *rect = w.findChild<RoundRect *>(rectName);
            QVERIFY2(rect, rectName);
            QCOMPARE(rect, w.colorSamples().at(tag));
            QCOMPARE(Tfrm_settings::tagOf(rect), ++tag);
            QCOMPARE(rect->findChild<QLabel *>(labelName)->text(), text);
            QCOMPARE(fillOf(rect), color);
            QCOMPARE(rect->size(), QSize(210, 50));
            QCOMPARE(rect->x(), 5);
            QCOMPARE(rect->strokeThickness(), 1.0);
            // Each sample must start below the bottom of the one before, which fixes their order
            // from top to bottom.
            QVERIFY(rect->y() > lastBottom);
            lastBottom = rect->geometry().bottom();
        }
        // The gaps are 35 from a title to its first sample, 5 between samples and 20 before the
        // next title; bottom() is inclusive, hence the + 1.
        QCOMPARE(w.Rect_cellbackground->y(), w.lbl_tblColors->y() + 35);
        QCOMPARE(w.Rect_focusBar->y(), w.Rect_cellbackground->geometry().bottom() + 1 + 5);
        QCOMPARE(w.lbl_formColors->y(), w.Rect_headerSchriftfarbe->geometry().bottom() + 1 + 20);
        QCOMPARE(w.Rect_frmBackground->y(), w.lbl_formColors->y() + 35);
        QCOMPARE(w.Rect_dummy->y(), w.Rect_Buttons->geometry().bottom() + 1 + 20);
        QCOMPARE(Tfrm_settings::tagOf(w.Rect_dummy), 7);
        // The linked label colours: focus text on focus bar, header text on header.
        QCOMPARE(textColor(w.Lbl_focusBar), 0xFFFFD700u);
        // With no file, the focus bar's label and the header's label take the same colours as the
        // focus text and header text samples.
        QCOMPARE(textColor(w.lbl_header), 0xFFFFFFFFu);

        // Showing writes nothing.
        QVERIFY(!QFile::exists(s.f.dir() + "palunka.ini"));

        // Opening the row heights flashes as well.
        w.cb_zeilenhoehe->showPopup();
        QCOMPARE(fillOf(w.Rect_top), 0xFFFF0000u);
        w.cb_zeilenhoehe->hidePopup();
        // The popup's flash is waited out after the popup is closed, as with the flash of the
        // showing.
        QTRY_COMPARE(fillOf(w.Rect_top), lightBlue);
    }

    void colorListHoldsTheNamedColours()
    {
        ColorListBox list;
        // The list holds 148 named colours sorted by name, each with an icon; peachpuff at
        // position 113 is checked with its value.
        QCOMPARE(list.count(), 148);
        QCOMPARE(list.nameAt(0), QStringLiteral("aliceblue"));
        QCOMPARE(list.nameAt(113), QStringLiteral("peachpuff"));
        QCOMPARE(list.colorAt(113), 0xFFFFDAB9u);
        QStringList names;
        for (int i = 0; i < list.count(); ++i) {
            names << list.nameAt(i);
            QVERIFY2(!list.item(i)->icon().isNull(), qPrintable(list.nameAt(i)));
        }
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QVERIFY(names.contains("rebeccapurple"));
        QVERIFY(!names.contains("transparent"));
        QCOMPARE(list.colorAt(names.indexOf("rebeccapurple")), 0xFF663399u);

        // Setting a colour selects its first entry; an unnamed one keeps the selection;
        // 0 clears it, and nothing selected reads as 0.
        list.setColor(0xFF00FFFF); // aqua and cyan
        // Of the two names sharing the value, the first in sorted order is selected.
        QCOMPARE(list.currentItem()->text(), QStringLiteral("aqua"));
        QCOMPARE(list.color(), 0xFF00FFFFu);
        // A value that no name has leaves the selection where it was.
        list.setColor(0xFFA0C2C9);
        QCOMPARE(list.currentItem()->text(), QStringLiteral("aqua"));
        // 0 clears the selection, and with nothing selected color() gives 0.
        list.setColor(0);
        QCOMPARE(list.color(), 0u);
        QVERIFY(list.selectedItems().isEmpty());

        // On the screen the list starts on peachpuff.
        SettingsFixture s;
        // On the settings screen the list starts on peachpuff before any sample is chosen.
        QCOMPARE(s.open().ColorListBox1->currentItem()->text(), QStringLiteral("peachpuff"));
    }

    void showReadsTheSettingsFile()
    {
        SettingsFixture s;
        // The file sets each connection value, the row height by index and three colours as
        // unsigned decimals, e.g. 4294901760 is 0xFFFF0000 and 4278190080 is 0xFF000000; the
        // password is written with scrambleText and must show as plain text.
        writeFile(s.f.dir(),
                  "[settings]\n"
                  "server=db.example.org\n"
                  "database=einkauf\n"
                  "port=3307\n"
                  "user=anna\n"
                  "pwd="
                      + scrambleText("geheim").toUtf8()
                      + "\n"
                        "ItmIndex=7\n"
                        "useMySql=0\n"
                        "enablepreise=1\n"
                        "colorheader=4294901760\n"
                        "colorletter=4278190080\n"
                        "colorTopRect=4278255360\n");
        Tfrm_settings &w = s.open();
        QCOMPARE(w.ed_server->text(), QStringLiteral("db.example.org"));
        QCOMPARE(w.ed_database->text(), QStringLiteral("einkauf"));
        QCOMPARE(w.ed_port->text(), QStringLiteral("3307"));
        QCOMPARE(w.ed_user->text(), QStringLiteral("anna"));
        QCOMPARE(w.ed_pwd->text(), QStringLiteral("geheim"));
        // ItmIndex 7 selects the eighth height, 60.
        QCOMPARE(w.cb_zeilenhoehe->currentText(), QStringLiteral("60"));
        QVERIFY(!w.sw_useMysqlServer->isChecked());
        QVERIFY(w.Switch_enablePreis->isChecked());
        QCOMPARE(fillOf(w.Rect_Header), 0xFFFF0000u);
        QCOMPARE(fillOf(w.Rect_headerSchriftfarbe), 0xFF000000u);
        // colorletter, black, fills the header-text sample and colours the header sample's label.
        QCOMPARE(textColor(w.lbl_header), 0xFF000000u);
        // Black header text: the sample's own name turns white to stay readable.
        QCOMPARE(textColor(w.lbl_headerSchriftfarbe), 0xFFFFFFFFu);
        // colorTopRect fills the app-header sample: 4278255360 is 0xFF00FF00.
        QCOMPARE(fillOf(w.Rect_appHeader), 0xFF00FF00u);
        // Showing leaves the server block as it was built, whatever the switch says.
        QVERIFY(w.rect_mysqlSettings->isVisible());
        // useMySql=0 only leaves the switch off; the server block is still shown and the store is
        // not switched to the server.
        QVERIFY(!s.f->store.mysqlSelected);
    }

    void saveWritesEveryKeyInItsOrder()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        TForm1 &main = s.f.form();
        s.f.addMarkets({"REWE"});
        s.f.addEntry("REWE", "Milch");
        s.f.clickMarket("REWE");
        // One entry is loaded so the test can see the save empty the grid.
        QCOMPARE(main.palist->rowCount(), 1);

        w.ed_server->setText("127.0.0.1");
        w.ed_database->setText("einkauf");
        w.ed_user->setText("anna");
        w.ed_port->setText("1"); // nothing listens there
        w.ed_pwd->setText("geheim");
        w.cb_zeilenhoehe->setCurrentIndex(w.cb_zeilenhoehe->findText("60"));
        // Both switches are set without their handlers, so only the save button writes.
        SettingsFixture::preset(w.Switch_enablePreis, true);
        SettingsFixture::preset(w.sw_useMysqlServer, true);
        s.clickSave();

        // Each save writes all 17 keys in this fixed order; colours are unsigned decimals of ARGB
        // values, e.g. colorheader 4278190080 is the default header fill 0xFF000000, and ItmIndex
        // 7 goes with height 60.
        const QList<std::pair<QString, QString>> expected = {{"cellbackground", "4294309340"},
                                                             {"focusbar", "4284782061"},
                                                             {"colorheader", "4278190080"},
                                                             {"colorletter", "4294967295"},
                                                             {"focuscolorletter", "4294956800"},
                                                             {"useMySql", "1"},
                                                             {"colorButton", "4282811060"},
                                                             {"colorTopRect", "4289583334"},
                                                             {"colorbackground", "4293984240"},
                                                             {"server", "127.0.0.1"},
                                                             {"database", "einkauf"},
                                                             {"port", "1"},
                                                             {"user", "anna"},
                                                             {"pwd", scrambleText("geheim")},
                                                             {"enablepreise", "1"},
                                                             {"ItmIndex", "7"},
                                                             {QStringLiteral("zeilenhöhe"), "60"}};
        QCOMPARE(fileEntries(s.f.dir()), expected);
        // The plain password never appears in the bytes, and the umlaut key is written as UTF-8.
        QVERIFY(!fileBytes(s.f.dir()).contains("geheim"));
        QVERIFY(fileBytes(s.f.dir()).contains("zeilenh\xc3\xb6he=60\n"));

        // The main window is re-initialised at once: row height, prices, an empty grid,
        // and the store chosen anew (the server cannot be reached: the local file stays,
        // without a message).
        QCOMPARE(main.sgd_palist->verticalHeader()->defaultSectionSize(), 60);
        // The port of 1 leaves the server unreachable, so the store is selected but not active,
        // still holds the unscrambled password, and no error is shown.
        QVERIFY(main.pricesShown());
        QCOMPARE(main.palist->rowCount(), 0);
        QVERIFY(main.selectedMarkt.isEmpty());
        QVERIFY(main.store.mysqlSelected);
        QVERIFY(!main.store.mysqlActive);
        QCOMPARE(main.store.mysqlPassword, QStringLiteral("geheim"));
        QVERIFY(s.f.dialogs.errors.isEmpty());
        // A save that stored its values flashes the top bar just as the showing does.
        QCOMPARE(fillOf(w.Rect_top), 0xFFFF0000u);
        QTRY_COMPARE(fillOf(w.Rect_top), lightBlue);

        // A fresh screen shows what was saved.
        s.close();
        QVERIFY(!s.screen);
        // A new screen reads the saved values back, the password unscrambled and the switch on.
        Tfrm_settings &again = s.open();
        QCOMPARE(again.ed_pwd->text(), QStringLiteral("geheim"));
        QCOMPARE(again.cb_zeilenhoehe->currentText(), QStringLiteral("60"));
        QVERIFY(again.sw_useMysqlServer->isChecked());
    }

    void blankFieldsGetPlaceholders()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        // Blanks only count as empty: each of the five fields is set to three blanks.
        for (QLineEdit *edit : {w.ed_server, w.ed_database, w.ed_user, w.ed_port, w.ed_pwd})
            edit->setText("   ");
        s.clickSave();
        // The save puts placeholders into the empty fields on the screen and in the file; the port
        // falls back to 3306 instead, and the password placeholder is stored scrambled.
        QCOMPARE(w.ed_server->text(), QStringLiteral("server unbekannt"));
        QCOMPARE(w.ed_database->text(), QStringLiteral("database unbekannt"));
        QCOMPARE(w.ed_user->text(), QStringLiteral("user unbekannt"));
        QCOMPARE(w.ed_port->text(), QStringLiteral("3306"));
        QCOMPARE(w.ed_pwd->text(), QStringLiteral("kennwert forlimast"));
        QCOMPARE(s.stored("server"), QStringLiteral("server unbekannt"));
        QCOMPARE(s.stored("database"), QStringLiteral("database unbekannt"));
        QCOMPARE(s.stored("user"), QStringLiteral("user unbekannt"));
        QCOMPARE(s.stored("port"), QStringLiteral("3306"));
        QCOMPARE(s.stored("pwd"), scrambleText("kennwert forlimast"));
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void pastedLineBreaksStayInTheirValue()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        // Line breaks in typed values try to add a key of their own and a section header.
        w.ed_server->setText("host\nuseMySql=1");
        w.ed_user->setText("anna\r\n[andere]\r\nx=y");
        w.ed_pwd->setText("ab\ncd");
        s.clickSave();
        const QMap<QString, QString> v = fileValues(s.f.dir());
        // Still exactly 17 keys: each \n and each \r\n became one blank, so the typed useMySql=1
        // stays text inside the server value and useMySql keeps 0.
        QCOMPARE(fileEntries(s.f.dir()).size(), 17);
        QCOMPARE(v["server"], QStringLiteral("host useMySql=1"));
        QCOMPARE(v["user"], QStringLiteral("anna [andere] x=y"));
        QCOMPARE(v["useMySql"], QStringLiteral("0"));
        // The typed section header never stands on a line of its own.
        QVERIFY(!fileBytes(s.f.dir()).contains("[andere]\n"));
        QCOMPARE(w.ed_server->text(), QStringLiteral("host useMySql=1"));
        // The useMySql text inside the server value did not switch the store to the server.
        QVERIFY(!s.f->store.mysqlSelected);
        // The scrambled form carries any character safely.
        QCOMPARE(s.f->store.mysqlPassword, QStringLiteral("ab\ncd"));
    }

    void passwordRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readBack");
        // Each row pairs the typed text with what the store and a reopened screen must give back;
        // the texts hold characters of the file's syntax and ones that look like the stored form.
        QTest::newRow("quotes and semicolons") << "a'b\"c;d"
                                               << "a'b\"c;d";
        QTest::newRow("hash and colon, like the stored form") << "#12:x#:"
                                                              << "#12:x#:";
        QTest::newRow("umlauts and euro") << QStringLiteral("Grüße€ß") << QStringLiteral("Grüße€ß");
        QTest::newRow("the markers themselves") << "<#*~><~*#>"
                                                << "<#*~><~*#>";
        QTest::newRow("equals sign and brackets") << "[settings]=1"
                                                  << "[settings]=1";
        // The stored form is scrambleText of the text as typed, blanks included, while the store
        // and a reopened screen get it without the outer blanks.
        QTest::newRow("blanks around are lost") << "  pass wort  "
                                                << "pass wort";
    }
    void passwordRoundTrip()
    {
        QFETCH(QString, typed);
        QFETCH(QString, readBack);
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        w.ed_pwd->setText(typed);
        s.clickSave();
        QCOMPARE(s.stored("pwd"), scrambleText(typed));
        // The server connection uses the same password.
        QCOMPARE(s.f->store.mysqlPassword, readBack);
        // Nothing else in the file was disturbed by the text.
        QCOMPARE(s.stored("user"), QStringLiteral("user unbekannt"));
        // The empty user field was saved with its placeholder, and the key count of 17 shows the
        // password text made no extra line.
        QCOMPARE(fileEntries(s.f.dir()).size(), 17);
        s.close();
        // The reopened screen shows the same password the store was given.
        QCOMPARE(s.open().ed_pwd->text(), readBack);
    }

    void defaultsAfterQuestion()
    {
        SettingsFixture s;
        writeFile(s.f.dir(),
                  "[settings]\nserver=db.example.org\nuser=anna\nport=4406\n"
                  "database=x\nuseMySql=1\nenablepreise=0\nItmIndex=9\n"
                  "zeilenhöhe=70\ncolorheader=4294901760\ncolorletter=4278190080\n"
                  "colorButton=4294901760\npwd=abc\n");
        // The server cannot be reached: the local store is active.
        Tfrm_settings &w = s.open();
        // The bytes are taken after opening, so the check after No compares with the file as the
        // start left it.
        const QByteArray before = fileBytes(s.f.dir());

        s.f.dialogs.answers << Dialogs::Answer::No;
        QTest::mouseClick(w.Rect_defaults, Qt::LeftButton);
        QCOMPARE(s.f.dialogs.questions, QStringList({"Voreinstellungen setzten?"}));
        // One question was asked, and yesDefaults recorded true for it.
        QCOMPARE(s.f.dialogs.yesDefaults, QList<bool>({true}));
        // No leaves the file byte for byte and the screen's fields unchanged.
        QCOMPARE(fileBytes(s.f.dir()), before);
        QCOMPARE(w.ed_user->text(), QStringLiteral("anna"));

        s.f.dialogs.answers << Dialogs::Answer::Yes;
        // Yes writes the presets at once, with no save click.
        QTest::mouseClick(w.Rect_defaults, Qt::LeftButton);
        const QMap<QString, QString> v = fileValues(s.f.dir());
        QCOMPARE(v["server"], QStringLiteral("localhost"));
        QCOMPARE(v["database"], QStringLiteral("palunka"));
        QCOMPARE(v["port"], QStringLiteral("3306"));
        QCOMPARE(v["user"], QStringLiteral("root"));
        QCOMPARE(v["pwd"], scrambleText("forlimast"));
        QCOMPARE(v["useMySql"], QStringLiteral("0"));
        QCOMPARE(v["enablepreise"], QStringLiteral("1"));
        // ItmIndex 1 pairs with height 30, the second entry of the list.
        QCOMPARE(v["ItmIndex"], QStringLiteral("1"));
        QCOMPARE(v[QStringLiteral("zeilenhöhe")], QStringLiteral("30"));
        QCOMPARE(v["cellbackground"], QStringLiteral("4294309340"));
        QCOMPARE(v["focusbar"], QStringLiteral("4284782061"));
        QCOMPARE(v["focuscolorletter"], QStringLiteral("4294956800"));
        QCOMPARE(v["colorheader"], QStringLiteral("4278190080"));
        QCOMPARE(v["colorletter"], QStringLiteral("4294967295"));
        // The preset button colour 0xFFA0C2C9 differs from the scheme default 0xFF4682B4 shown on
        // a first start.
        QCOMPARE(v["colorButton"], QString::number(0xFFA0C2C9u));
        QCOMPARE(v["colorTopRect"], QStringLiteral("4289583334"));
        QCOMPARE(v["colorbackground"], QStringLiteral("4293984240"));
        QCOMPARE(textColor(w.Lbl_focusBar), 0xFFFFD700u);
        QCOMPARE(textColor(w.lbl_header), 0xFFFFFFFFu);
        // With the header text white again, the header-text sample's own label turns black.
        QCOMPARE(textColor(w.lbl_headerSchriftfarbe), 0xFF000000u);
        QVERIFY(w.Switch_enablePreis->isChecked());
        QVERIFY(!w.sw_useMysqlServer->isChecked());
        // The presets reach the main window at once: row height 30, prices on, the local store.
        QCOMPARE(s.f->sgd_palist->verticalHeader()->defaultSectionSize(), 30);
        QVERIFY(s.f->pricesShown());
        QVERIFY(!s.f->store.mysqlSelected);
    }

    void serverSwitchWritesAtOnce()
    {
        SettingsFixture s;
        // setSetting writes the file before the screen opens, so the screen shows the unreachable
        // address and port.
        s.f.setSetting("server", "127.0.0.1");
        s.f.setSetting("port", "1");
        Tfrm_settings &w = s.open();
        TForm1 &main = s.f.form();

        // A click on the server switch saves every value at once and selects the server in the
        // main window's store.
        QTest::mouseClick(w.sw_useMysqlServer, Qt::LeftButton);
        QVERIFY(w.sw_useMysqlServer->isChecked());
        QCOMPARE(s.stored("useMySql"), QStringLiteral("1"));
        QVERIFY(main.store.mysqlSelected);
        QVERIFY(w.rect_mysqlSettings->isVisible());
        // The switch saves everything: the screen's values are in the file.
        QCOMPARE(s.stored("port"), QStringLiteral("1"));
        // The unreachable server leaves the store inactive and the red lamp on.
        QVERIFY(!main.store.mysqlActive);
        QVERIFY(main.LED_red->isVisible());

        QTest::mouseClick(w.sw_useMysqlServer, Qt::LeftButton);
        QVERIFY(!w.sw_useMysqlServer->isChecked());
        QCOMPARE(s.stored("useMySql"), QStringLiteral("0"));
        QVERIFY(!main.store.mysqlSelected);
        // Switching off hides the server block, and the rows below then move up to sit just under
        // the top bar; QTRY_COMPARE waits because that move does not happen at once.
        QVERIFY(!w.rect_mysqlSettings->isVisible());
        // The rows below move up into the room of the hidden block.
        QTRY_COMPARE(w.Rect_UseMysql->y(), w.Rect_top->geometry().bottom() + 1);

        QTest::mouseClick(w.sw_useMysqlServer, Qt::LeftButton);
        QVERIFY(w.rect_mysqlSettings->isVisible());

        // The prices switch saves as well.
        QTest::mouseClick(w.Switch_enablePreis, Qt::LeftButton);
        // The prices switch writes at once and turns prices on in the main window.
        QCOMPARE(s.stored("enablepreise"), QStringLiteral("1"));
        QVERIFY(main.pricesShown());
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void serverSwitchConnectsToTheServer()
    {
        REQUIRE_SERVER(server);
        SettingsFixture s;
        dropServerTables(server);
        Tfrm_settings &w = s.open();
        TForm1 &main = s.f.form();
        QVERIFY(!main.store.mysqlActive);
        // server supplies the host, port, user, password and database typed here, so the switch
        // can connect for real.
        w.ed_server->setText(server.host);
        w.ed_port->setText(server.port);
        w.ed_user->setText(server.user);
        w.ed_pwd->setText(server.password);
        w.ed_database->setText(server.database);
        QTest::mouseClick(w.sw_useMysqlServer, Qt::LeftButton);
        // With working values the switch connects and shows the green lamp, and the file holds the
        // password scrambled.
        QVERIFY(main.store.mysqlActive);
        QVERIFY(main.LED_Green->isVisible());
        QCOMPARE(s.stored("pwd"), scrambleText(server.password));
        QVERIFY(s.f.dialogs.errors.isEmpty());

        // Closing reconnects; the green lamp stays.
        s.close();
        // Closing reconnects, and the store stays active.
        QVERIFY(main.store.mysqlActive);
        QVERIFY(main.LED_Green->isVisible());
    }

    void portThatIsNotANumber()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        w.ed_server->setText("127.0.0.1");
        w.ed_port->setText("drei");
        SettingsFixture::preset(w.sw_useMysqlServer, true);
        s.clickSave();
        // A port that is not a number is stored as typed; connecting then fails without a message,
        // both on saving and on closing.
        QCOMPARE(s.stored("port"), QStringLiteral("drei"));
        QVERIFY(s.f->store.mysqlSelected);
        QVERIFY(!s.f->store.mysqlActive);
        QVERIFY(s.f->LED_red->isVisible());
        QVERIFY(s.f.dialogs.errors.isEmpty());
        s.close();
        QVERIFY(!s.f->store.mysqlActive);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void headerTextSampleToBlack()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        // Clicking a sample makes it the one being edited: its outline grows to 3, the others stay
        // at 1.
        s.clickSample(w.Rect_headerSchriftfarbe);
        QCOMPARE(w.color_rectangle, w.Rect_headerSchriftfarbe);
        QCOMPARE(w.Rect_headerSchriftfarbe->strokeThickness(), 3.0);
        QCOMPARE(w.Rect_Header->strokeThickness(), 1.0);
        QVERIFY(w.ColorListBox1->isVisible());
        // The sample's white is a named colour: the list shows it.
        QCOMPARE(w.ColorListBox1->currentItem()->text(), QStringLiteral("white"));
        // Choosing a sample writes nothing.
        QVERIFY(!QFile::exists(s.f.dir() + "palunka.ini"));

        s.clickColor("black");
        // Clicking a colour applies it to the chosen sample, recolours the linked labels, resets
        // the outline, ends the choice and saves every setting.
        QCOMPARE(fillOf(w.Rect_headerSchriftfarbe), 0xFF000000u);
        QCOMPARE(textColor(w.lbl_header), 0xFF000000u);
        QCOMPARE(textColor(w.lbl_headerSchriftfarbe), 0xFFFFFFFFu);
        QCOMPARE(w.Rect_headerSchriftfarbe->strokeThickness(), 1.0);
        QVERIFY(!w.color_rectangle);
        QVERIFY(w.ColorListBox1->isVisible());
        // Black as stored: 4278190080 is 0xFF000000.
        QCOMPARE(s.stored("colorletter"), QStringLiteral("4278190080"));
        // All settings were saved with it.
        QCOMPARE(fileEntries(s.f.dir()).size(), 17);

        // A second colour click with nothing selected changes and saves nothing.
        const QByteArray before = fileBytes(s.f.dir());
        // With no sample chosen, a colour click changes no sample and leaves the file byte for
        // byte.
        s.clickColor("red");
        QCOMPARE(fillOf(w.Rect_headerSchriftfarbe), 0xFF000000u);
        for (RoundRect *sample : w.colorSamples())
            QVERIFY(fillOf(sample) != 0xFFFF0000u);
        QCOMPARE(fileBytes(s.f.dir()), before);
    }

    void colourClickWithoutSampleDoesNothing()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        // Fills are recorded first so each sample can be compared with its own earlier colour.
        QList<quint32> fills;
        for (RoundRect *sample : w.colorSamples())
            fills << fillOf(sample);
        s.clickColor("red");
        for (int i = 0; i < fills.size(); ++i)
            QCOMPARE(fillOf(w.colorSamples().at(i)), fills.at(i));
        // Nothing is written either.
        QVERIFY(!QFile::exists(s.f.dir() + "palunka.ini"));
    }

    void focusTextRecoloursFocusBarLabel()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        s.clickSample(w.Rect_focusSchrift);
        // Choosing a sample selects its current colour in the list.
        QCOMPARE(w.ColorListBox1->currentItem()->text(), QStringLiteral("gold"));
        s.clickColor("red");
        QCOMPARE(fillOf(w.Rect_focusSchrift), 0xFFFF0000u);
        // The focus text colour also recolours the focus bar's label.
        QCOMPARE(textColor(w.Lbl_focusBar), 0xFFFF0000u);
        // Stored as the unsigned decimal of 0xFFFF0000.
        QCOMPARE(s.stored("focuscolorletter"), QString::number(0xFFFF0000u));
    }

    void unnamedColourKeepsTheListWhereItWas()
    {
        SettingsFixture s;
        // Gives the button sample a colour that has no name in the list.
        s.f.setSetting("colorButton", QString::number(0xFFA0C2C9u));
        Tfrm_settings &w = s.open();
        s.clickSample(w.Rect_focusBar); // cornflowerblue
        QCOMPARE(w.ColorListBox1->currentItem()->text(), QStringLiteral("cornflowerblue"));
        s.clickSample(w.Rect_Buttons);
        QCOMPARE(w.color_rectangle, w.Rect_Buttons);
        QCOMPARE(w.Rect_focusBar->strokeThickness(), 1.0);
        QCOMPARE(w.Rect_Buttons->strokeThickness(), 3.0);
        // Choosing the button sample, whose colour has no name, leaves the list on the previous
        // selection.
        QCOMPARE(w.ColorListBox1->currentItem()->text(), QStringLiteral("cornflowerblue"));
        // A click on the entry already selected applies it.
        s.clickColor("cornflowerblue");
        QCOMPARE(fillOf(w.Rect_Buttons), 0xFF6495EDu);
        // 0xFF6495ED as a decimal is 4278190080 + 6591981 = 4284782061.
        QCOMPARE(s.stored("colorButton"), QStringLiteral("4284782061"));
    }

    void freeAreaEndsTheChoice()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        s.clickSample(w.Rect_Header);
        // A resize resets the outlines but keeps the sample being edited.
        w.resize(w.width() + 40, w.height());
        // Widening the window by 40 pixels resets the outlines to 1, keeps the sample chosen and
        // lets the edits grow with it.
        QCOMPARE(w.Rect_Header->strokeThickness(), 1.0);
        QCOMPARE(w.color_rectangle, w.Rect_Header);
        QVERIFY(w.ed_server->width() > 236 + 40);

        s.clickSample(w.Rect_Header);
        // Right of the samples, in the column's free area.
        QTest::mouseClick(w.VertScrollBox1Content, Qt::LeftButton, {},
                          QPoint(225, w.Rect_Header->y() + 10));
        // The click at x 225 lands right of the samples, which span x 5 to 214 (x 5, width 210);
        // it hides the list and ends the choice.
        QVERIFY(!w.ColorListBox1->isVisible());
        QCOMPARE(w.Rect_Header->strokeThickness(), 1.0);
        QVERIFY(!w.color_rectangle);
        // The titles belong to the free area too; the spacer takes no part.
        s.clickSample(w.Rect_Header);
        // A click on the spacer sample leaves the header sample chosen; a click on a title then
        // ends the choice as the free area does.
        s.clickSample(w.Rect_dummy);
        QCOMPARE(w.color_rectangle, w.Rect_Header);
        QTest::mouseClick(w.lbl_tblColors, Qt::LeftButton);
        QVERIFY(!w.ColorListBox1->isVisible());
        // Choosing a sample brings the list back.
        s.clickSample(w.Rect_cellbackground);
        // Choosing a sample shows the list again at its width of 150.
        QVERIFY(w.ColorListBox1->isVisible());
        QCOMPARE(w.ColorListBox1->width(), 150);
        QVERIFY(!QFile::exists(s.f.dir() + "palunka.ini"));
    }

    void mainWindowFollowsWhenTheScreenCloses()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        TForm1 &main = s.f.form();
        s.f.addMarkets({"REWE", "ALDI"});

        w.cb_zeilenhoehe->setCurrentIndex(w.cb_zeilenhoehe->findText("60"));
        SettingsFixture::preset(w.Switch_enablePreis, true);
        // The save writes the row height and prices; each colour click after it saves again.
        s.clickSave();
        s.clickSample(w.Rect_Header);
        s.clickColor("darkgreen");
        s.clickSample(w.Rect_headerSchriftfarbe);
        s.clickColor("yellow");
        // The scheme of the list changes only when the screen closes.
        QCOMPARE(clrHeader, 0xFF000000u);

        // Closing without saving: the typed server is not kept.
        w.ed_server->setText("nicht gespeichert");
        // Closing drops the unsaved server text, and only now do the list's global colours take
        // the chosen dark green header (0xFF006400) and yellow text (0xFFFFFF00).
        s.close();
        QVERIFY(!s.screen);
        // Before closing, clrHeader still held the old black; the main window's show handling has
        // cleared settingsChanged by now.
        QVERIFY(!settingsChanged); // the main window's show handling took it up
        QCOMPARE(s.stored("server"), QStringLiteral("localhost"));
        QCOMPARE(clrHeader, 0xFF006400u);
        QCOMPARE(clrLetter, 0xFFFFFF00u);
        // The mark-mode box's text takes the header text colour.
        QCOMPARE(main.ckb_markmode->palette().color(QPalette::WindowText).rgba(), 0xFFFFFF00u);
        QCOMPARE(main.sgd_palist->verticalHeader()->defaultSectionSize(), 60);
        QVERIFY(main.pricesShown());
        // Both market buttons are there after the main window takes the settings up.
        QCOMPARE(main.marktButtons.size(), 2);
        QVERIFY(main.isVisible());
        QVERIFY(s.f.dialogs.errors.isEmpty());

        // The list's header is drawn in the new colour.
        const QImage header = main.sgd_palist->horizontalHeader()->grab().toImage();
        // The pixel at (3, 3), near the header's top-left corner, is drawn in the new header
        // colour.
        QCOMPARE(header.pixelColor(3, 3).rgba(), 0xFF006400u);
    }

    void closingWithoutSavingStillReconnects()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        Q_UNUSED(w);
        // Another program (or the lamps) changed the file while the screen was open.
        s.f.setSetting("useMySql", "1");
        // The file is changed behind the open screen and the store's port in memory is set apart
        // from it, so the test can tell whether closing reads the file again.
        s.f.setSetting("server", "127.0.0.1");
        s.f.setSetting("port", "1");
        s.f->store.mysqlPort = QStringLiteral("3306");
        s.close();
        // Closing read the file again: the port is 1, the server is selected and, being
        // unreachable, inactive, with no message.
        QCOMPARE(s.f->store.mysqlPort, QStringLiteral("1"));
        QVERIFY(s.f->store.mysqlSelected);
        QVERIFY(!s.f->store.mysqlActive);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void handEditedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("heightIndex");
        QTest::addColumn<QString>("password");
        QTest::addColumn<quint32>("header");
        QTest::addColumn<QString>("savedHeight");
        // Columns are the file content, the row-height index shown, the password shown, the header
        // fill and the height the next save writes.
        QTest::newRow("text where numbers belong")
            << QByteArray("[settings]\nItmIndex=abc\nuseMySql=ja\nenablepreise=\n"
                          "colorheader=schwarz\n")
            << 0 << QString() << 0xFF000000u << "25";
        // ItmIndex=99 leaves the combo with no selection, index -1, and the save then writes 40.
        QTest::newRow("index outside the list")
            << QByteArray("[settings]\nItmIndex=99\n") << -1 << QString() << 0xFF000000u << "40";
        // -16711936 taken as a 32-bit value is 4294967296 - 16711936 = 4278255360, which is
        // 0xFF00FF00.
        QTest::newRow("negative colour keeps its low bits")
            << QByteArray("[settings]\ncolorheader=-16711936\n") << 0 << QString() << 0xFF00FF00u
            << "25";
        QTest::newRow("garbage password") << QByteArray("[settings]\npwd=>~*#<:#:#12:x#\n") << 0
                                          << QString() << 0xFF000000u << "25";
        // A password not in scrambled form reads back reversed, so abc shows as cba.
        QTest::newRow("password never scrambled comes back reversed")
            << QByteArray("[settings]\npwd=abc\n") << 0 << "cba" << 0xFF000000u << "25";
        QTest::newRow("not an ini file") << QByteArray("\x01\x02 garbage \xff\xfe\n==\n[[") << 0
                                         << QString() << 0xFF000000u << "25";
    }
    void handEditedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, heightIndex);
        QFETCH(QString, password);
        QFETCH(quint32, header);
        QFETCH(QString, savedHeight);
        SettingsFixture s;
        writeFile(s.f.dir(), content);
        Tfrm_settings &w = s.open();
        // Text where a number belongs reads as index 0, height 25; whatever the content, the
        // switch starts off and the save raises no error.
        QCOMPARE(w.cb_zeilenhoehe->currentIndex(), heightIndex);
        QCOMPARE(w.ed_pwd->text(), password);
        QCOMPARE(fillOf(w.Rect_Header), header);
        QVERIFY(!w.sw_useMysqlServer->isChecked());
        s.clickSave();
        QCOMPARE(s.stored(QStringLiteral("zeilenhöhe")), savedHeight);
        // The main window's row height follows the saved height as a number.
        QCOMPARE(s.f->sgd_palist->verticalHeader()->defaultSectionSize(), savedHeight.toInt());
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void otherProgramsKeysStay()
    {
        SettingsFixture s;
        // The file has another program's section before [settings] and an unknown key inside it,
        // both with non-ASCII text.
        writeFile(s.f.dir(),
                  "[andere]\nfarbe=rot\n\n[settings]\nlieblingsmarkt=Bäckerei Süß\n"
                  "useMySql=0\nzeilenhöhe=50\n");
        Tfrm_settings &w = s.open();
        w.ed_user->setText(QStringLiteral("Jürgen"));
        s.clickSave();
        const QByteArray bytes = fileBytes(s.f.dir());
        // The other section and the unknown key survive, their umlauts as UTF-8.
        QVERIFY(bytes.contains("[andere]\nfarbe=rot\n"));
        QVERIFY(bytes.contains("lieblingsmarkt=B\xc3\xa4"
                               "ckerei S\xc3\xbc\xc3\x9f\n"));
        QVERIFY(bytes.contains("user=J\xc3\xbcrgen\n"));
        // The row-height key is rewritten in place, not added a second time.
        QCOMPARE(bytes.count("zeilenh\xc3\xb6he="), 1);
        // The settings routines can still read the other program's section.
        QCOMPARE(iniReadString(s.f.dir(), "andere", "farbe", QString()), QStringLiteral("rot"));
    }

    // Values longer than what may be typed into their field (another program wrote them,
    // or the limits were wider once) are shown whole and saved back whole.
    void storedValuesAreNeverCut_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Each value is longer than the 30 characters the shorter fields take: 40, 14 × 3 + 4 =
        // 46, 10 × 8 + 11 = 91 and 8 × 9 = 72 characters.
        const QString password = "Ein-sehr-langes-Kennwort-mit-40-Zeichen!";
        QTest::newRow("password of 40 characters")
            << "pwd"
            << "ed_pwd" << password << scrambleText(password);
        const QString database = QString("einkaufsliste_").repeated(3) + "rest";
        QTest::newRow("database of 46 characters") << "database"
                                                   << "ed_database" << database << database;
        const QString server = QString("sehr-lang.").repeated(8) + "example.org";
        QTest::newRow("server of 91 characters") << "server"
                                                 << "ed_server" << server << server;
        const QString user = QString("benutzer").repeated(9);
        QTest::newRow("user of 72 characters") << "user"
                                               << "ed_user" << user << user;
    }
    void storedValuesAreNeverCut()
    {
        QFETCH(QString, key);
        QFETCH(QString, editName);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        SettingsFixture s;
        // The password row stores the scrambled form, while the edit must show the plain text.
        s.f.setSetting(key, stored);
        Tfrm_settings &w = s.open();
        auto *edit = w.findChild<QLineEdit *>(editName);
        QVERIFY(edit);
        QVERIFY(shown.size() > 30);
        QCOMPARE(edit->text(), shown);
        // Saved for another reason: the prices switch.
        QTest::mouseClick(w.Switch_enablePreis, Qt::LeftButton);
        // A save caused by the prices switch writes the long value back whole.
        QCOMPARE(s.stored("enablepreise"), QStringLiteral("1"));
        QCOMPARE(s.stored(key), stored);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    // Blanks around a typed value are written as typed, and the keys written after it in
    // the same save leave its line alone.
    void typedBlanksAreWrittenAsTyped()
    {
        SettingsFixture s;
        Tfrm_settings &w = s.open();
        w.ed_server->setText(" db.example.org");
        w.ed_user->setText("  anna  ");
        s.clickSave();
        const QByteArray bytes = fileBytes(s.f.dir());
        // The leading \n makes each match start at the key, so the blanks belong to the written
        // line.
        QVERIFY(bytes.contains("\nserver= db.example.org\n"));
        QVERIFY(bytes.contains("\nuser=  anna  \n"));
    }

    // A file in an older editor's Latin-1, umlaut keys included: read like UTF-8, and a
    // save changes only the lines of its keys.
    void latin1FileKeepsItsLines()
    {
        SettingsFixture s;
        // The file has comment lines and Latin-1 bytes, in the row-height key too.
        writeFile(s.f.dir(),
                  "; Einstellungen f\xfcr Palunka\n"
                  "[settings]\n"
                  "server=db.example.org\n"
                  "; f\xfcrs Tablet\n"
                  "zeilenh\xf6he=50\n"
                  "ItmIndex=5\n"
                  "lieblingsmarkt=B\xe4"
                  "ckerei\n");
        Tfrm_settings &w = s.open();
        // The main window already took row height 50 from the Latin-1 key at its start.
        QCOMPARE(s.f->sgd_palist->verticalHeader()->defaultSectionSize(), 50);
        QCOMPARE(w.cb_zeilenhoehe->currentText(), QStringLiteral("50"));
        w.cb_zeilenhoehe->setCurrentIndex(w.cb_zeilenhoehe->findText("60"));
        w.ed_user->setText(QStringLiteral("Jürgen"));
        s.clickSave();
        const QList<QByteArray> lines = fileBytes(s.f.dir()).split('\n');
        // The first seven lines keep their order and comments, now as UTF-8; the row-height and
        // ItmIndex lines change in place to 60 and 7, and every other written key comes after
        // them.
        QCOMPARE(lines.mid(0, 7),
                 QList<QByteArray>({"; Einstellungen f\xc3\xbcr Palunka", "[settings]",
                                    "server=db.example.org", "; f\xc3\xbcrs Tablet",
                                    "zeilenh\xc3\xb6he=60", "ItmIndex=7",
                                    "lieblingsmarkt=B\xc3\xa4"
                                    "ckerei"}));
        // One row-height line only: the Latin-1 key counts as the same key and is not written
        // twice.
        QCOMPARE(fileBytes(s.f.dir()).count("zeilenh"), 1);
        QCOMPARE(s.stored("user"), QStringLiteral("Jürgen"));
        QCOMPARE(s.f->sgd_palist->verticalHeader()->defaultSectionSize(), 60);
    }

    // Not a settings file at all: shown as the defaults and left alone until the user
    // saves; the save keeps it beside the new file.
    void unreadableFileIsKeptAsBackupOnSave_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("control bytes") << QByteArray("\x01\x02 garbage \xff\xfe\n==\n[[");
        QTest::newRow("text without settings") << QByteArray("Milch\nBrot\nButter\n");
        // UTF-16 without a byte-order mark puts a zero byte beside each ASCII character of the
        // text.
        QStringEncoder utf16(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 without byte-order mark")
            << QByteArray(utf16.encode(u"[settings]\nuser=anna\n"));
    }
    void unreadableFileIsKeptAsBackupOnSave()
    {
        QFETCH(QByteArray, content);
        SettingsFixture s;
        writeFile(s.f.dir(), content);
        Tfrm_settings &w = s.open();
        // The main window's start reported the unreadable file once, and the screen shows the
        // defaults.
        QCOMPARE(s.f.dialogs.messages.size(), 1); // the main window's start said it
        QCOMPARE(w.ed_user->text(), QString());
        QCOMPARE(w.ed_database->text(), QStringLiteral("palunka"));
        s.close();
        // Closing without a save leaves the file as it was and makes no backup.
        QCOMPARE(fileBytes(s.f.dir()), content);
        QVERIFY(!QFile::exists(s.f.dir() + "palunka.ini.bak"));

        Tfrm_settings &again = s.open();
        again.ed_user->setText("anna");
        // The save keeps the old bytes in a .bak file beside it and writes a full file of 17 keys,
        // with no error and no second message.
        s.clickSave();
        QFile backup(s.f.dir() + "palunka.ini.bak");
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), content);
        QCOMPARE(fileEntries(s.f.dir()).size(), 17);
        QCOMPARE(s.stored("user"), QStringLiteral("anna"));
        QVERIFY(s.f.dialogs.errors.isEmpty());
        QCOMPARE(s.f.dialogs.messages.size(), 1);
    }

    // A full disk: the save says so, the file keeps every value it had, the screen keeps
    // what was typed, and once there is room the save goes through.
    void fullDiskKeepsTheSettingsFile()
    {
        SettingsFixture s;
        // The file's values are ones a failed save must not lose.
        writeFile(s.f.dir(),
                  "[settings]\nserver=db.example.org\nuser=anna\npwd="
                      + scrambleText("geheim").toUtf8()
                      + "\ncolorheader=4294901760\nzeilenhöhe=50\n");
        const QByteArray before = fileBytes(s.f.dir());
        Tfrm_settings &w = s.open();
        // The flash is waited out first, so the test can see below that the failed save starts
        // none.
        QTRY_COMPARE(fillOf(w.Rect_top), lightBlue);
        w.ed_user->setText("bernd");
        {
            FullDisk full;
            // While the FullDisk object lives in this block the save fails, reports the not-saved
            // text once and leaves the file byte for byte.
            s.clickSave();
        }
        QCOMPARE(fileBytes(s.f.dir()), before);
        QCOMPARE(s.f.dialogs.errors, QStringList({notSavedText(s.f.dir())}));
        // No flash: nothing was stored.
        QCOMPARE(fillOf(w.Rect_top), lightBlue);
        QCOMPARE(w.ed_user->text(), QStringLiteral("bernd"));

        // Outside the block the same save goes through, writing the typed user and keeping the
        // server from the file; no further error is raised.
        s.clickSave();
        QCOMPARE(s.stored("user"), QStringLiteral("bernd"));
        QCOMPARE(s.stored("server"), QStringLiteral("db.example.org"));
        QCOMPARE(s.f.dialogs.errors.size(), 1);
    }

    void settingsFileThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("read-only file") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void settingsFileThatCannotBeWritten()
    {
        QFETCH(bool, folderInItsPlace);
        SettingsFixture s;
        const QString path = s.f.dir() + "palunka.ini";
        QByteArray before;
        if (folderInItsPlace) {
            // A folder stands at the file's path, so the file can be neither read nor written.
            QVERIFY(QDir().mkpath(path));
        } else {
            // Skipped for the super-user, who would write the read-only file.
            if (readOnlyFilesAreWritten())
                QSKIP("the administrator may write any file");
            writeFile(s.f.dir(), "[settings]\nuser=anna\nzeilenhöhe=50\n");
            // Owner and group may only read.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
            before = fileBytes(s.f.dir());
        }
        Tfrm_settings &w = s.open();
        w.ed_user->setText("bernd");
        w.cb_zeilenhoehe->setCurrentIndex(w.cb_zeilenhoehe->findText("70"));
        // Three saving actions follow, the save button, a colour click and the server switch; each
        // fails with the same message, and closing adds none.
        s.clickSave();
        s.clickSample(w.Rect_Header);
        s.clickColor("red");
        QTest::mouseClick(w.sw_useMysqlServer, Qt::LeftButton);
        s.close();
        // Nothing was written, each of the three saves said so, and the main window goes on.
        QCOMPARE(s.f.dialogs.errors, QStringList(3, notSavedText(s.f.dir())));
        // Nothing changed on disk: the folder is still there, and the read-only file keeps its
        // bytes before write permission is given back.
        if (folderInItsPlace) {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(fileBytes(s.f.dir()), before);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        QVERIFY(!s.f->store.mysqlActive);
        // The main window keeps the row height it had from its start, since the chosen 70 was
        // never stored.
        QCOMPARE(s.f->sgd_palist->verticalHeader()->defaultSectionSize(),
                 folderInItsPlace ? 45 : 50);
        QVERIFY(s.f->isVisible());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
