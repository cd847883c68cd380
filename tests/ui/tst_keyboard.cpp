// The program by keyboard: the keys of the main window and of the markets screen, where the
// focus goes, Tab in the open panels, the names assistive tools read, the painted buttons'
// focus and keys, greyed menu entries, and the hints over an empty list.
#include "Tfrm_maerkte.h"
#include "Tfrm_settings.h"
#include "backupsscreen.h"
#include "formfixture.h"
#include "itemsuggestions.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "storecases.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

// REWE: A, B (marked, 2 ×), C; ALDI: Brot. REWE chosen, B selected, the window active.
void abcList(FormFixture &f)
{
    // Markets are added in this order because the data rows rely on it: Strg+2 expects ALDI, the
    // second market, and the market bar's second button is named ALDI.
    f.addMarkets({"REWE", "ALDI"});
    f.addEntry("REWE", "A");
    // B's extra arguments are what make rewe() report it as "B 1 0", the one marked entry that the
    // Space and Strg+M rows work on.
    f.addEntry("REWE", "B", 2, 0, 1);
    f.addEntry("REWE", "C");
    f.addEntry("ALDI", "Brot");
    // Choosing REWE fills the grid with A, B and C, in rows 0 to 2.
    f.clickMarket("REWE");
    // focusName() reads QApplication::focusWidget(), which stays empty unless a window is active,
    // so the window is activated before any focus check.
    QVERIFY(activateWindow(&f.form()));
    // Row 1 is B, so every key in mainWindowKeys that acts on "the selected entry" acts on B.
    f.form().selectRow(1);
}

// REWE's entries as stored: "name urgent isdone", in the order of their numbers.
QStringList rewe(FormFixture &f)
{
    // The three queries share "order by nr", so index i of each list belongs to the same entry;
    // the loop below pairs them by that index.
    const QStringList names = f.column("select bezeichnung from palist where markt = 'REWE' "
                                       "order by nr");
    const QStringList urgent = f.column("select urgent from palist where markt = 'REWE' "
                                        "order by nr");
    const QStringList done = f.column("select isdone from palist where markt = 'REWE' "
                                      "order by nr");
    QStringList out;
    // For A, B and C with urgent 0, 1, 0 and isdone 0, 0, 0 this yields "A 0 0", "B 1 0", "C 0 0",
    // the list named all in the data rows.
    for (qsizetype i = 0; i < names.size(); ++i)
        out << names[i] + ' ' + urgent[i] + ' ' + done[i];
    return out;
}

// The objectName of the one panel shown over the caption or the list, or "".
QString shownPanel(TForm1 &w)
{
    // All visible panels are collected, not just the first one, so two panels open at once come
    // out as "a+b" and fail any comparison against a single name.
    QStringList shown;
    // The casts give the braced list one element type, QWidget *, so it can be iterated as a
    // single initializer list.
    for (QWidget *panel : {w.pnl_eingabe, static_cast<QWidget *>(w.Rect_menu),
                           static_cast<QWidget *>(w.rect_info),
                           static_cast<QWidget *>(w.Rect_markwork)}) {
        // isVisible() is true only when the panel and all of its parents are shown, so a panel
        // inside a hidden window counts as closed.
        if (panel->isVisible())
            shown << panel->objectName();
    }
    // With nothing open this is the empty string, which the data rows write as "".
    return shown.join(u'+');
}

// Returns the object name of the widget with keyboard focus, so focus can be compared as text in
// the data rows.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget the placeholder text shows up in a failed QCOMPARE's message instead of
    // dereferencing null.
    return focus ? focus->objectName() : QStringLiteral("<keiner>");
}

// A control the user works with: it can take the focus from the keyboard, or it is a
// button, a field, a list or a drop-down. Qt's own parts (unnamed or "qt_…") are not.
bool isControl(const QWidget *w)
{
    // Header views are skipped together with unnamed and Qt-internal children, because they are
    // parts of a table rather than controls of their own.
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const QHeaderView *>(w))
        return false;
    // Tab focus is checked as a bit of the policy, so both Qt::TabFocus and Qt::StrongFocus count.
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w);
}

// Reads the name that assistive tools get through Qt's accessibility interface; an empty string
// when no interface exists for the widget.
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The darkest pixel of a picture (its text) and its colour at a point of the fill.
int darkest(const QImage &image)
{
    // Lightness runs from 0 (black) to 255 (white), so starting at 255 leaves an all-white picture
    // at 255 and any black pixel pulls the result to 0.
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            least = std::min(least, image.pixelColor(x, y).lightness());
    // disabledMenuEntriesAreGrey uses this value for its text checks: below 60 counts as black
    // text, above 110 as grey text.
    return least;
}

} // namespace

// A Qt Test class: each private slot is one test, and a slot ending in _data supplies the rows
// that QFETCH reads in the test of the same name, which runs once for each row.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each key does what its button or click does, with the same question.
    void mainWindowKeys_data()
    {
        // The columns must be listed in the same order as the values streamed into each newRow
        // below.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The single answer queued for the row's question; unasked rows still queue Answer::None,
        // and the questions column then checks that nothing was asked.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("questions");
        // Each string is "name urgent isdone" as built by rewe().
        QTest::addColumn<QStringList>("stored"); // REWE's entries afterwards
        QTest::addColumn<QStringList>("grid"); // the item names the list shows
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("panel"); // the panel shown afterwards
        // Only compared while pnl_eingabe is shown; "" means the panel opened empty.
        QTest::addColumn<QString>("field"); // ed_artikel's text, when the panel is shown
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("market");
        QTest::addColumn<bool>("quit");

        // Status and answers are stored as int so that every column uses a plain type; the test
        // converts them back before comparing.
        const int none = int(TStatus::none);
        const int yes = int(Dialogs::Answer::Yes);
        const int no = int(Dialogs::Answer::No);
        const int unasked = int(Dialogs::Answer::None);
        // The stored state left unchanged, with B still marked, used by every row whose key stores
        // nothing.
        const QStringList all {"A 0 0", "B 1 0", "C 0 0"};
        const QStringList abc {"A", "B", "C"};
        const int ctrl = int(Qt::ControlModifier);
        // A new entry opens the panel empty, puts the focus in ed_artikel and stores nothing yet.
        QTest::newRow("Strg+N: new entry")
            << int(Qt::Key_N) << ctrl << unasked << QStringList() << all << abc
            << int(TStatus::insert) << "pnl_eingabe" << "" << "ed_artikel" << "REWE" << false;
        QTest::newRow("Einfg: new entry")
            << int(Qt::Key_Insert) << 0 << unasked << QStringList() << all << abc
            << int(TStatus::insert) << "pnl_eingabe" << "" << "ed_artikel" << "REWE" << false;
        // Editing opens the same panel already filled with the selected entry's name.
        QTest::newRow("F2: edit B") << int(Qt::Key_F2) << 0 << unasked << QStringList() << all
                                    << abc << int(TStatus::edit) << "pnl_eingabe" << "B"
                                    << "ed_artikel" << "REWE" << false;
        QTest::newRow("Enter in the list: edit B")
            << int(Qt::Key_Return) << 0 << unasked << QStringList() << all << abc
            << int(TStatus::edit) << "pnl_eingabe" << "B" << "ed_artikel" << "REWE" << false;
        // A Yes removes B both from the store and from the grid; the focus stays in the list.
        QTest::newRow("Entf, yes: B deleted")
            << int(Qt::Key_Delete) << 0 << yes << QStringList {"B löschen?"}
            << QStringList {"A 0 0", "C 0 0"} << QStringList {"A", "C"} << none << "" << ""
            << "sgd_palist" << "REWE" << false;
        // A No leaves the list as it was, but the question must still have been asked exactly
        // once.
        QTest::newRow("Entf, no: nothing deleted")
            << int(Qt::Key_Delete) << 0 << no << QStringList {"B löschen?"} << all << abc << none
            << "" << "" << "sgd_palist" << "REWE" << false;
        // Space toggles B's mark, so its urgent column goes from 1 to 0 with no question asked.
        QTest::newRow("Leertaste: B unmarked")
            << int(Qt::Key_Space) << 0 << unasked << QStringList()
            << QStringList {"A 0 0", "B 0 0", "C 0 0"} << abc << none << "" << ""
            << "sgd_palist" << "REWE" << false;
        // A ticked-off entry stays in the store with isdone 1 ("B 1 1") but leaves the grid, which
        // then shows only A and C.
        QTest::newRow("Strg+Enter, yes: B done")
            << int(Qt::Key_Return) << ctrl << yes << QStringList {"erledigt?"}
            << QStringList {"A 0 0", "B 1 1", "C 0 0"} << QStringList {"A", "C"} << none << ""
            << "" << "sgd_palist" << "REWE" << false;
        // The marked-items menu opens with the focus on SpeedButton2, the first entry of its Tab
        // order.
        QTest::newRow("Strg+M: marked-items menu")
            << int(Qt::Key_M) << ctrl << unasked << QStringList() << all << abc << none
            << "Rect_markwork" << "" << "SpeedButton2" << "REWE" << false;
        QTest::newRow("Strg+2: ALDI chosen")
            << int(Qt::Key_2) << ctrl << unasked << QStringList() << all << QStringList {"Brot"}
            << none << "" << "" << "sgd_palist" << "ALDI" << false;
        // With only two markets Strg+9 has no target, so REWE stays chosen and nothing is asked.
        QTest::newRow("Strg+9: no ninth market")
            << int(Qt::Key_9) << ctrl << unasked << QStringList() << all << abc << none << ""
            << "" << "sgd_palist" << "REWE" << false;
        QTest::newRow("Strg+Q, no") << int(Qt::Key_Q) << ctrl << no
                                    << QStringList {"Programm beenden?"} << all << abc << none
                                    << "" << "" << "sgd_palist" << "REWE" << false;
        // Only the Yes row expects the fixture's quit hook to have been called.
        QTest::newRow("Strg+Q, yes") << int(Qt::Key_Q) << ctrl << yes
                                     << QStringList {"Programm beenden?"} << all << abc << none
                                     << "" << "" << "sgd_palist" << "REWE" << true;
        // Escape with no panel and no move pending changes nothing.
        QTest::newRow("Esc with nothing open")
            << int(Qt::Key_Escape) << 0 << unasked << QStringList() << all << abc << none << ""
            << "" << "sgd_palist" << "REWE" << false;
    }
    // Runs once per row: it builds the A/B/C list, presses one key with its modifiers, then checks
    // questions, store, grid, status, panel, field, focus, chosen market and quit.
    void mainWindowKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, grid);
        QFETCH(int, status);
        QFETCH(QString, panel);
        QFETCH(QString, field);
        QFETCH(QString, focus);
        QFETCH(QString, market);
        QFETCH(bool, quit);
        FormFixture f;
        TForm1 &w = f.start();
        abcList(f);
        // The list must hold the focus before the key, so the later focus check measures what the
        // key itself did.
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        // The queued answer is only used if the key asks something; the questions comparison tells
        // whether it did.
        f.dialogs.answers << Dialogs::Answer(answer);

        pressKey(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.dialogs.questions, questions);
        QCOMPARE(rewe(f), stored);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), grid);
        QCOMPARE(int(w.status()), status);
        QCOMPARE(shownPanel(w), panel);
        // isHidden() reflects only an explicit hide, so the field is compared whenever the panel
        // itself has been shown.
        if (!w.pnl_eingabe->isHidden())
            QCOMPARE(w.ed_artikel->text(), field);
        QCOMPARE(focusName(), focus);
        QCOMPARE(w.selectedMarkt, market);
        QCOMPARE(f.quitCalled, quit);
        // Whatever the key did, no error may have been reported through the dialogs.
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // A key whose button is disabled does nothing, as the button.
    void keysFollowTheirButtons_data()
    {
        // True: REWE chosen and the entry panel open with "Brot" typed; false: markets exist but
        // none is chosen, so the list commands have no list to act on.
        QTest::addColumn<bool>("typing"); // the entry panel open, else no market chosen
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("no market: Strg+N") << false << int(Qt::Key_N) << ctrl;
        QTest::newRow("no market: Einfg") << false << int(Qt::Key_Insert) << 0;
        QTest::newRow("no market: F2") << false << int(Qt::Key_F2) << 0;
        QTest::newRow("no market: Entf") << false << int(Qt::Key_Delete) << 0;
        QTest::newRow("no market: Strg+M") << false << int(Qt::Key_M) << ctrl;
        QTest::newRow("typing: Strg+N") << true << int(Qt::Key_N) << ctrl;
        QTest::newRow("typing: F2") << true << int(Qt::Key_F2) << 0;
        QTest::newRow("typing: Strg+M") << true << int(Qt::Key_M) << ctrl;
    }
    void keysFollowTheirButtons()
    {
        QFETCH(bool, typing);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.addEntry("REWE", "A");
        // The panel is opened by Strg+N, the same key the typing rows press again afterwards.
        if (typing) {
            f.clickMarket("REWE");
            QVERIFY(activateWindow(&w));
            pressKey(&w, Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(w.ed_artikel, QStringLiteral("Brot"));
        }
        // Activated again in both cases so the key goes to the main window; in the typing case
        // after the text has been entered.
        QVERIFY(activateWindow(&w));
        // Status, panel and store are recorded just before the key, so the test demands that the
        // key changes nothing of any of them.
        const TStatus status = w.status();
        const QString panel = shownPanel(w);
        const QString before = palistDump(w.store);

        pressKey(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.status(), status);
        QCOMPARE(shownPanel(w), panel);
        QCOMPARE(palistDump(w.store), before);
        // A disabled command must not ask anything either, not even a question that would then be
        // refused.
        QVERIFY(f.dialogs.questions.isEmpty());
        // The typed text must survive the key, so Strg+N or F2 while typing neither clears nor
        // reloads the field.
        if (typing)
            QCOMPARE(w.ed_artikel->text(), QStringLiteral("Brot"));
    }

    // Escape closes what is open, the entry panel without saving, or ends a pending move.
    void escapeClosesWhatIsOpen_data()
    {
        // Names the thing opened before Escape; the branches below open each one the way a user
        // would.
        QTest::addColumn<QString>("open");
        QTest::newRow("side menu") << "menu";
        QTest::newRow("information panel") << "info";
        QTest::newRow("marked-items menu") << "markwork";
        QTest::newRow("entry panel, new entry typed") << "insert";
        QTest::newRow("entry panel, entry changed") << "edit";
        QTest::newRow("pending move") << "move";
        QTest::newRow("pending move of the marked entries") << "move marked";
    }
    void escapeClosesWhatIsOpen()
    {
        QFETCH(QString, open);
        FormFixture f;
        TForm1 &w = f.start();
        abcList(f);
        const QString before = palistDump(w.store);
        if (open == "menu") {
            QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        } else if (open == "info") {
            // The information panel is reached through the side menu, so the menu is opened first.
            QTest::mouseClick(w.btn_menu, Qt::LeftButton);
            QTest::mouseClick(w.btn_info, Qt::LeftButton);
        } else if (open == "markwork") {
            pressKey(&w, Qt::Key_M, Qt::ControlModifier);
        } else if (open == "insert") {
            pressKey(&w, Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(w.ed_artikel, QStringLiteral("Brot"));
        } else if (open == "edit") {
            pressKey(&w, Qt::Key_F2);
            QTest::keyClicks(w.ed_artikel, QStringLiteral("xx"));
        } else if (open == "move") {
            QTest::mouseClick(w.btn_move, Qt::LeftButton);
        } else {
            pressKey(&w, Qt::Key_M, Qt::ControlModifier);
            // Opens the marked-items menu and starts a move of the marked entries from there.
            QTest::mouseClick(w.Rect_MarkierteinMarktverschieben, Qt::LeftButton);
        }
        // Lets pending events run so the opened panel is visible before it is checked.
        f.settle();
        // A move shows no panel, so for the two move cases the status stands in as proof that
        // something is pending.
        QVERIFY(!shownPanel(w).isEmpty() || w.status() == TStatus::move);
        // Typing "Brot" with ALDI's Brot already stored opens the completer's popup, which handles
        // an Escape before the window sees one.
        if (open == "insert") {
            // The suggestions (ALDI's Brot) are open: their list takes the first Escape.
            QAbstractItemView *suggestions = w.itemSuggestions->completer()->popup();
            QVERIFY(suggestions->isVisible());
            QTest::keyClick(suggestions, Qt::Key_Escape);
            QVERIFY(!suggestions->isVisible());
            // Closing the popup must leave the entry panel open; only the next Escape may close
            // it.
            QCOMPARE(shownPanel(w), QStringLiteral("pnl_eingabe"));
        }

        // The one Escape under test, which must undo whichever case was opened.
        pressKey(&w, Qt::Key_Escape);
        QCOMPARE(shownPanel(w), QString());
        QCOMPARE(w.status(), TStatus::none);
        // After Escape the move button's image index is back at 13, the same value the markets
        // screen's move glyph returns to in escapeOnTheMarketsScreen.
        QCOMPARE(w.btn_move->imageIndex(), 13);
        // The store must be byte for byte as before, so neither the typed "Brot" nor the changed
        // "Bxx" was saved.
        QCOMPARE(palistDump(w.store), before);
        QCOMPARE(f.gridColumn(PaListModel::col_artikel), QStringList({"A", "B", "C"}));
        // The caption again shows the chosen market rather than a prompt that belongs to a move.
        QCOMPARE(w.lbl_info->text(), QStringLiteral("REWE"));
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        QVERIFY(f.dialogs.questions.isEmpty());

        // A market chosen now is chosen, not the target of a forgotten move.
        pressKey(&w, Qt::Key_2, Qt::ControlModifier);
        // Had the move still been pending, choosing ALDI would have been taken as its target; the
        // empty question list proves it was not.
        QCOMPARE(w.selectedMarkt, QStringLiteral("ALDI"));
        QVERIFY(f.dialogs.questions.isEmpty());
    }

    // The list has the focus after start-up, a market's choice and every command that ends
    // in normal viewing; the arrow keys move its selection.
    void focusFollowsTheWork()
    {
        // Walks one session through start-up, choosing a market, arrow keys, a tool-bar command,
        // the entry panel, a menu entry and undo, checking after each step that the focus is where
        // typing continues.
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        // Four entries, A to D in rows 0 to 3.
        for (const char *name : {"A", "B", "C", "D"})
            f.addEntry("REWE", QString::fromUtf8(name));
        QVERIFY(activateWindow(&w));
        // Even before any market is chosen the list holds the focus after activation.
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));

        f.clickMarket("REWE");
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        // Choosing a market selects its first row.
        QCOMPARE(w.selectedRow(), 0);
        pressKey(&w, Qt::Key_Down);
        // Two Down presses from row 0 reach row 2, Up goes back to 1, and End jumps to the last
        // row, 3.
        pressKey(&w, Qt::Key_Down);
        QCOMPARE(w.selectedRow(), 2);
        pressKey(&w, Qt::Key_Up);
        QCOMPARE(w.selectedRow(), 1);
        pressKey(&w, Qt::Key_End);
        QCOMPARE(w.selectedRow(), 3);

        // A tool-bar button pressed with the mouse, its question answered No.
        f.dialogs.answers << Dialogs::Answer::No;
        QTest::mouseClick(w.btn_dringendeSort, Qt::LeftButton);
        f.settle();
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));

        // The entry panel takes the focus into its item field, its commit gives it back.
        QTest::mouseClick(w.btn_neuerEintrag, Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("ed_artikel"));
        QTest::keyClicks(w.ed_artikel, QStringLiteral("E"));
        // Return commits the new entry "E", which is appended after A to D, so the selection lands
        // on row 4.
        pressKey(&w, Qt::Key_Return);
        QCOMPARE(w.status(), TStatus::none);
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        QCOMPARE(w.selectedRow(), 4);

        // A menu entry that closes its menu, and undo.
        QTest::mouseClick(w.btn_entmakieren, Qt::LeftButton);
        // The button opens the marked-items menu, whose first entry takes the focus.
        QCOMPARE(focusName(), QStringLiteral("SpeedButton2"));
        // The Yes answers the question asked by "mark all".
        f.dialogs.answers << Dialogs::Answer::Yes;
        QTest::mouseClick(w.Rect_allemarkieren, Qt::LeftButton);
        f.settle();
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        pressKey(&w, Qt::Key_Z, Qt::ControlModifier);
        // All five rows, A to E, end up with urgent "0" again, so the undo reverted the whole
        // "mark all".
        QCOMPARE(f.column("select urgent from palist order by nr"), QStringList(5, "0"));
        QCOMPARE(focusName(), QStringLiteral("sgd_palist"));
        // No step in the session may have reported an error.
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // However long the list, a new entry and a changed one end up in view and selected.
    void writtenEntriesComeIntoView()
    {
        // Uses a list far longer than the grid's visible area, so rows can sit out of view.
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        addManyEntries(w.store, "REWE", 1, 60);
        f.clickMarket("REWE");
        QVERIFY(activateWindow(&w));
        QTableView *grid = w.sgd_palist;
        // visualRect is empty for a row the view cannot place, and the cell must lie entirely
        // inside the viewport to count as seen.
        const auto inView = [&](int row) {
            const QRect cell = grid->visualRect(w.palist->index(row, PaListModel::col_artikel));
            return !cell.isEmpty() && grid->viewport()->rect().contains(cell);
        };
        // Precondition: the last of the 60 rows (59) starts out of view, so the check at 400
        // proves a scroll happened.
        QVERIFY(!inView(59));

        pressKey(&w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(w.ed_artikel, QStringLiteral("Zucker"));
        pressKey(&w, Qt::Key_Return);
        QCOMPARE(w.palist->cell(w.selectedRow(), PaListModel::col_artikel), QStringLiteral("Zucker"));
        // The 60 rows are 0 to 59, so the new "Zucker" lands at row 60.
        QCOMPARE(w.selectedRow(), 60);
        QVERIFY(inView(60));

        // Row 2 is selected and then scrolled away, so the F2 edit starts on a row that is not
        // visible.
        w.selectRow(2);
        grid->scrollToBottom();
        QVERIFY(!inView(2));
        pressKey(&w, Qt::Key_F2);
        // The quantity is set directly; only the commit through Return is under test.
        w.ed_menge->setText(QStringLiteral("4"));
        pressKey(&w, Qt::Key_Return);
        QCOMPARE(w.selectedRow(), 2);
        QVERIFY(inView(2));
        // Besides showing the row again, the commit must have stored the new quantity.
        QCOMPARE(w.palist->cell(2, PaListModel::col_menge), QStringLiteral("4"));
    }

    // After the message about a wrong number the field at fault has the focus, its text
    // selected: what is typed next replaces it.
    void messageLeadsBackToTheFieldAtFault_data()
    {
        // The quantity and price typed before Return; field names the edit that must hold the
        // focus after the message.
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("preis");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored"); // menge and preis after typing "2" and Enter
        // Worked case: quantity "x" is refused, ed_menge gets the focus with "x" selected, typing
        // "2" replaces it, and the commit stores menge 2 with the empty price stored as 0.
        QTest::newRow("quantity no whole number") << "x" << "" << "ed_menge" << "2 0";
        // Here the price is at fault, so typing "2" replaces "1.2.3" and the row stores menge 3
        // and preis 2.
        QTest::newRow("price with two points") << "3" << "1.2.3" << "ed_preis" << "3 2";
        QTest::newRow("price too large") << "3" << "100000" << "ed_preis" << "3 2";
    }
    void messageLeadsBackToTheFieldAtFault()
    {
        QFETCH(QString, menge);
        QFETCH(QString, preis);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        // The second argument is the one tabStaysInTheOpenPanel passes as its prices flag; it is
        // true here so ed_preis is shown and can take the focus.
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        f.addMarkets({"REWE"});
        f.clickMarket("REWE");
        QVERIFY(activateWindow(&w));
        pressKey(&w, Qt::Key_N, Qt::ControlModifier);
        w.ed_menge->setText(menge);
        w.ed_preis->setText(preis);
        QTest::keyClicks(w.ed_artikel, QStringLiteral("Milch"));
        pressKey(&w, Qt::Key_Return);
        // Exactly one message for the refused commit, and the panel stays in insert status.
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(w.status(), TStatus::insert);
        QCOMPARE(focusName(), field);
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        // Selected text equal to the whole text means the next keystroke replaces the wrong value
        // instead of adding to it.
        QCOMPARE(edit->selectedText(), edit->text());

        QTest::keyClicks(edit, QStringLiteral("2"));
        pressKey(&w, Qt::Key_Return);
        // Still one message: the corrected commit went through without another complaint and
        // closed the panel.
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(w.status(), TStatus::none);
        // With one stored row each query gives one value, so "2 0" splits into exactly the two
        // expected items.
        QCOMPARE(f.column("select menge from palist") + f.column("select preis from palist"),
                 stored.split(u' '));
    }

    // Tab goes Menge → Artikel → Preis → OK and round again, Umschalt+Tab back; it never
    // leaves an open panel, and skips disabled menu entries.
    void tabStaysInTheOpenPanel_data()
    {
        // Passed to the fixture; false hides the price field, which then drops out of the Tab
        // order.
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("order"); // from the control that has the focus first
        // The entry panel opens with the focus on ed_artikel, so the cycle Menge → Artikel → Preis
        // → OK is listed starting at Artikel.
        QTest::newRow("entry panel, prices shown")
            << true << "pnl_eingabe"
            << QStringList {"ed_artikel", "ed_preis", "btn_eingabe_ok", "ed_menge"};
        QTest::newRow("entry panel, prices hidden")
            << false << "pnl_eingabe" << QStringList {"ed_artikel", "btn_eingabe_ok", "ed_menge"};
        // The start-up store has no copies, so the copy entries are disabled and must be missing
        // from the order (disabledMenuEntriesAreGrey checks one of them).
        QTest::newRow("side menu, copies disabled")
            << false << "Rect_menu"
            << QStringList {"btn_menuClose", "btn_beenden", "btn_märkte", "btn_mySqlEinstellungen",
                            "btn_info", "btn_sicherungen", "btn_exportImport"};
        QTest::newRow("marked-items menu")
            << false << "Rect_markwork"
            << QStringList {"SpeedButton2", "Rect_MarkierteinMarktverschieben",
                            "Rec_markiertelöschen", "Rect_alleMarkierungenlöschen",
                            "Rect_allemarkieren", "Rect_setMarksToTop", "Rect_Listredo",
                            "Rect_ListeTeilen"};
    }
    void tabStaysInTheOpenPanel()
    {
        QFETCH(bool, prices);
        QFETCH(QString, panel);
        QFETCH(QStringList, order);
        FormFixture f(std::nullopt, prices);
        TForm1 &w = f.start();
        abcList(f);
        if (panel == "pnl_eingabe")
            pressKey(&w, Qt::Key_N, Qt::ControlModifier);
        else if (panel == "Rect_menu")
            QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        else
            pressKey(&w, Qt::Key_M, Qt::ControlModifier);
        f.settle();
        // The panel must put the focus on the first control of its order as it opens.
        QCOMPARE(focusName(), order.first());

        QStringList forward;
        // order.size() Tab presses must come full circle; for the three-item order {artikel, ok,
        // menge} they give ok, menge, artikel.
        for (int i = 0; i < order.size(); ++i) {
            pressKey(&w, Qt::Key_Tab);
            forward << focusName();
        }
        QCOMPARE(forward, order.mid(1) + order.mid(0, 1));
        QStringList backward;
        // The forward loop ended back on the first control, so Backtab from there visits the order
        // in reverse: menge, ok, artikel for the example above.
        for (int i = 0; i < order.size(); ++i) {
            pressKey(&w, Qt::Key_Backtab, Qt::ShiftModifier);
            backward << focusName();
        }
        QStringList reversed(order.crbegin(), order.crend());
        QCOMPARE(backward, reversed);
        // However many Tab presses, the same panel is still the only one shown.
        QCOMPARE(shownPanel(w), panel);
    }

    // Assistive tools read a German name for every control of every window.
    void everyControlHasAName()
    {
        // Prices are shown so that the price controls are among those checked.
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        abcList(f);
        // Clicking the three menu entries creates the markets, settings and backups screens, so
        // their controls can be checked as well.
        for (RoundRect *entry : {w.btn_maerkte, w.btn_mySqlEinstellungen, w.btn_sicherungen})
            entry->click();
        f.settle();
        // All three screens must exist, or the loop below would dereference a null window.
        QVERIFY(w.frm_maerkte && w.frm_settings && w.frm_sicherungen);
        int controls = 0;
        for (QWidget *window : {static_cast<QWidget *>(&w), static_cast<QWidget *>(w.frm_maerkte),
                                static_cast<QWidget *>(w.frm_settings),
                                static_cast<QWidget *>(w.frm_sicherungen)}) {
            // findChildren searches recursively, so the controls inside panels and scroll areas
            // are checked too.
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (!isControl(control))
                    continue;
                ++controls;
                // The failure message names the window and the control that lack a name.
                QVERIFY2(!accessibleName(control).trimmed().isEmpty(),
                         qPrintable(window->objectName() + ": " + control->objectName()));
            }
        }
        // A lower bound so that a filter matching too little cannot pass with only a handful of
        // controls checked.
        QVERIFY(controls > 60);
        // Where the description gives a hint, it is the name.
        QCOMPARE(accessibleName(w.btn_preiseentfernen),
                 QStringLiteral("alle Preise dieser Liste entfernen"));
        QCOMPARE(accessibleName(w.btn_addPrice), QStringLiteral("Freie Preiseingabe"));
        QCOMPARE(accessibleName(w.frm_maerkte->btn_defaults),
                 QStringLiteral("Voreinstellungen setzen?"));
        QCOMPARE(accessibleName(w.ed_preis), QStringLiteral("Preis"));
        // Index 1 of the market bar is the second market added by abcList.
        QCOMPARE(accessibleName(w.marktButtons[1]), QStringLiteral("ALDI"));
        QCOMPARE(accessibleName(w.frm_settings->ed_server), QStringLiteral("Server (Host)"));
    }

    // The painted buttons take the focus with Tab, show a frame then, and Space or Enter
    // presses them.
    void paintedButtonsWorkByKeyboard_data()
    {
        // The object name of a button found in the main window, the panel to open before it, and
        // the key that must press it.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel"); // to open first
        QTest::addColumn<int>("key");
        QTest::newRow("tool bar") << "btn_neuerEintrag" << "" << int(Qt::Key_Space);
        QTest::newRow("menu button") << "btn_menu" << "" << int(Qt::Key_Return);
        QTest::newRow("lamp") << "LED_red" << "" << int(Qt::Key_Space);
        QTest::newRow("market bar") << "btn_markt1" << "" << int(Qt::Key_Enter);
        QTest::newRow("side menu") << "btn_info" << "menu" << int(Qt::Key_Return);
        QTest::newRow("marked-items menu") << "Rect_Listredo" << "markwork" << int(Qt::Key_Space);
        QTest::newRow("entry panel OK") << "btn_eingabe_ok" << "insert" << int(Qt::Key_Space);
    }
    void paintedButtonsWorkByKeyboard()
    {
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(int, key);
        FormFixture f;
        TForm1 &w = f.start();
        abcList(f);
        if (panel == "menu")
            QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        else if (panel == "markwork")
            pressKey(&w, Qt::Key_M, Qt::ControlModifier);
        else if (panel == "insert")
            pressKey(&w, Qt::Key_N, Qt::ControlModifier);
        // Looked up by name as a Clickable; a null result, because the name is missing or the
        // widget is another type, fails here rather than crashing below.
        auto *b = w.findChild<Clickable *>(button);
        QVERIFY(b);
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        // Tab focus without click focus: a mouse click works the button yet leaves the focus where
        // it was.
        QVERIFY(!(b->focusPolicy() & Qt::ClickFocus)); // a click leaves the focus in the list

        QVERIFY(!b->hasFocus());
        // Images taken before and after focusing must differ, which is how the focus frame is
        // detected.
        const QImage plain = b->grab().toImage();
        // TabFocusReason makes the focus change look like one made by the Tab key.
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        const QImage framed = b->grab().toImage();
        QVERIFY(plain != framed);

        QSignalSpy clicked(b, &Clickable::clicked);
        // The key goes straight to the button, and the clicked signal must fire exactly once.
        QTest::keyClick(b, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
    }

    // Disabled entries of the side menu are grey, text and fill, and a click does nothing.
    void disabledMenuEntriesAreGrey()
    {
        // Checks one disabled entry and one enabled entry of the side menu, both by behaviour and
        // by pixels.
        FormFixture f;
        TForm1 &w = f.start(); // the local file: no copies
        QTest::mouseClick(w.btn_menu, Qt::LeftButton);
        RoundRect *off = w.btn_DatenVonPCaufHandy;
        RoundRect *on = w.btn_maerkte;
        QVERIFY(!off->isEnabled());
        // Clicking a disabled entry must neither ask nor tell anything, and the side menu stays
        // open.
        QTest::mouseClick(off, Qt::LeftButton);
        f.settle();
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(w.Rect_menu->isVisible());

        const QImage grey = off->grab().toImage();
        const QImage white = on->grab().toImage();
        // x = 12 lies inside the rounded fill and left of the centred text, at mid height.
        const QPoint fill(12, off->height() / 2); // left of the centred text, inside the curve
        QCOMPARE(white.pixelColor(fill), QColor(Qt::white));
        // The grey fill of the disabled entry against the white fill of the enabled one.
        QCOMPARE(grey.pixelColor(fill), QColor(0xD9, 0xD9, 0xD9));
        // Below 60 the enabled entry's text is dark; above 110 the disabled entry has nothing that
        // dark, so its text is grey.
        QVERIFY(darkest(white) < 60); // black text
        QVERIFY(darkest(grey) > 110); // grey text
    }

    // Each row sets up markets and REWE entries, optionally chooses REWE, and names the hint over
    // the list; an empty hint means the label must be hidden.
    void emptyListHints_data()
    {
        QTest::addColumn<QStringList>("markets");
        QTest::addColumn<QStringList>("entries"); // of REWE; "-" before a name: ticked off
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("hint");
        const QString noMarkets = QStringLiteral("Noch keine Märkte – Menü ☰ → Märkte verwalten");
        const QString noEntries = QStringLiteral("Keine Einträge – + fügt einen hinzu");
        // With no markets the hint points to the menu; markets that exist without one chosen show
        // no hint at all.
        QTest::newRow("no markets") << QStringList() << QStringList() << false << noMarkets;
        QTest::newRow("markets, none chosen")
            << QStringList {"REWE"} << QStringList() << false << "";
        QTest::newRow("empty list chosen") << QStringList {"REWE"} << QStringList() << true
                                           << noEntries;
        // An entry that is ticked off is not shown, so the list counts as empty and shows the same
        // hint as a list with no entries.
        QTest::newRow("only ticked-off entries")
            << QStringList {"REWE"} << QStringList {"-Milch"} << true << noEntries;
        QTest::newRow("list with entries")
            << QStringList {"REWE"} << QStringList {"Milch"} << true << "";
    }
    void emptyListHints()
    {
        QFETCH(QStringList, markets);
        QFETCH(QStringList, entries);
        QFETCH(bool, choose);
        QFETCH(QString, hint);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets(markets);
        // "-Milch" becomes addEntry("REWE", "Milch", 1, 0, 0, 1); "Milch" gets the same call
        // ending in 0.
        for (const QString &entry : entries)
            f.addEntry("REWE", entry.mid(entry.startsWith(u'-') ? 1 : 0), 1, 0, 0,
                       entry.startsWith(u'-') ? 1 : 0);
        if (choose)
            f.clickMarket("REWE");
        // The label's visibility must follow the expected hint; an empty hint ends the test here.
        QCOMPARE(w.lbl_leereListe->isVisible(), !hint.isEmpty());
        if (hint.isEmpty())
            return;
        QCOMPARE(w.lbl_leereListe->text(), hint);
        // In the list, below its first row, and every word of it in view.
        QCOMPARE(w.lbl_leereListe->parentWidget(), w.sgd_palist->viewport());
        const QRect area = w.lbl_leereListe->geometry();
        // Its top is at least one default row height down, so the label sits below the first row.
        QVERIFY(area.top() >= w.sgd_palist->verticalHeader()->defaultSectionSize());
        QVERIFY(w.sgd_palist->viewport()->rect().contains(area));
        // The label is at least as tall as its wrapped text needs at its width, so no words are
        // cut off.
        QVERIFY(area.height() >= w.lbl_leereListe->heightForWidth(area.width()));

        // Without a chosen market there is no list to add to, so only the placement is checked.
        if (!choose)
            return;
        // The first entry ends the hint.
        QVERIFY(activateWindow(&w));
        pressKey(&w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(w.ed_artikel, QStringLiteral("Brot"));
        pressKey(&w, Qt::Key_Return);
        // One stored entry makes the list non-empty and hides the hint.
        QVERIFY(!w.lbl_leereListe->isVisible());
    }

    // The information panel lists the keys of the main window and of the markets screen.
    void informationListsTheKeys()
    {
        // Checks that the information panel names every key that the two screens report through
        // keyCommands().
        FormFixture f;
        TForm1 &w = f.start();
        QTextDocument text;
        // The label holds HTML; converting it to plain text keeps tags from splitting the strings
        // searched for.
        text.setHtml(w.lbl_tastatur->text());
        const QString shown = text.toPlainText();
        // The main window's rows and the markets screen's rows are joined into one list, and each
        // key text and its description must appear.
        auto rows = keyRows(TForm1::keyCommands());
        for (const auto &row : keyRows(Tfrm_maerkte::keyCommands()))
            rows.push_back(row);
        for (const auto &[keys, what] : rows) {
            QVERIFY2(shown.contains(keys), qPrintable(keys));
            QVERIFY2(shown.contains(what), qPrintable(what));
        }
        // A fixed list of key texts checked on top of the generated rows, so a key that falls out
        // of keyCommands() is still noticed.
        for (const char *keys : {"Strg+N, Einfg", "F2", "Entf", "Leertaste", "Strg+Enter",
                                 "Strg+M", "Strg+1 … Strg+9", "Esc", "Strg+Q", "Strg+Z",
                                 "Strg+Pfeil hoch/runter"})
            QVERIFY2(shown.contains(QString::fromUtf8(keys)), keys);
        // The label's grandparent is the scroll box's viewport, so a long key list can be
        // scrolled.
        QCOMPARE(w.lbl_tastatur->parentWidget()->parentWidget(), w.VertScrollBox2->viewport());
    }

    // The markets screen's keys do what its buttons and a click on a row do.
    void marketsScreenKeys_data()
    {
        // -1 means no row is chosen before the key.
        QTest::addColumn<int>("row"); // chosen first
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // How many times the key is pressed; the two-step move needs 2.
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("typed"); // into the input box
        // Input captions come first, then questions, the same order the test concatenates them in.
        QTest::addColumn<QStringList>("asked"); // questions and input captions
        QTest::addColumn<QStringList>("markets");
        QTest::addColumn<int>("chosen"); // the row chosen afterwards
        const int ctrl = int(Qt::ControlModifier);
        const QStringList three {"REWE", "ALDI", "Lidl"};
        // Adding a market appends "Penny" at the end and leaves row 1 chosen.
        QTest::newRow("Einfg: add")
            << 1 << int(Qt::Key_Insert) << 0 << 1 << "Penny" << QStringList {"Neuer Eintrag"}
            << QStringList {"REWE", "ALDI", "Lidl", "Penny"} << 1;
        QTest::newRow("F2: rename")
            << 1 << int(Qt::Key_F2) << 0 << 1 << "Aldi Süd" << QStringList {"ALDI bearbeiten"}
            << QStringList {"REWE", "Aldi Süd", "Lidl"} << 1;
        // The question warns that ALDI's entries are deleted as well; ALDI has one, "Brot".
        QTest::newRow("Entf: delete, yes")
            << 1 << int(Qt::Key_Delete) << 0 << 1 << ""
            << QStringList {"ALDI löschen?\n\rDaten werden auch in der Palunkasliste gelöscht!"}
            << QStringList {"REWE", "Lidl"} << 1;
        // Ctrl+Up on row 1 swaps ALDI with REWE above it, and the choice moves along to row 0.
        QTest::newRow("Strg+Pfeil hoch") << 1 << int(Qt::Key_Up) << ctrl << 1 << ""
                                         << QStringList() << QStringList {"ALDI", "REWE", "Lidl"}
                                         << 0;
        // Ctrl+Down twice from row 0 carries REWE to row 1 and then row 2: REWE, ALDI, Lidl
        // becomes ALDI, Lidl, REWE, with row 2 chosen.
        QTest::newRow("Strg+Pfeil runter twice")
            << 0 << int(Qt::Key_Down) << ctrl << 2 << "" << QStringList()
            << QStringList {"ALDI", "Lidl", "REWE"} << 2;
        // The first row cannot move up, so the order and the choice stay as they are.
        QTest::newRow("Strg+Pfeil hoch in the first row")
            << 0 << int(Qt::Key_Up) << ctrl << 1 << "" << QStringList() << three << 0;
        // Delete with no row chosen asks nothing and deletes nothing.
        QTest::newRow("Entf with no row chosen")
            << -1 << int(Qt::Key_Delete) << 0 << 1 << "" << QStringList() << three << -1;
    }
    void marketsScreenKeys()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, times);
        QFETCH(QString, typed);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, markets);
        QFETCH(int, chosen);
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI", "Lidl"});
        // Gives ALDI an entry, so the delete row's question has list data to warn about.
        f.addEntry("ALDI", "Brot");
        // Held in a QPointer, which becomes null once the screen is destroyed.
        QPointer<Tfrm_maerkte> m = new Tfrm_maerkte(&w);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.data()));
        QVERIFY(activateWindow(m));
        // The screen opens with the focus on its market grid, which receives the keys below.
        QCOMPARE(focusName(), QStringLiteral("sgd_markt"));
        // Column 1 is the cell chosen in this grid, as a click on a row would choose it.
        if (row >= 0)
            m->sgd_markt->setCurrentCell(row, 1);
        // An input and a Yes are queued for every row; the asked comparison shows whether they
        // were used.
        f.dialogs.inputs << typed;
        f.dialogs.answers << Dialogs::Answer::Yes;

        for (int i = 0; i < times; ++i)
            pressKey(m, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.dialogs.inputCaptions + f.dialogs.questions, asked);
        QCOMPARE(f.column("select name from markt order by nr"), markets);
        QCOMPARE(m->currentRow(), chosen);
        // None of the keys may leave a row move pending.
        QVERIFY(!m->zeile_verschieben);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Escape on the markets screen ends a pending move, then closes the screen.
    void escapeOnTheMarketsScreen()
    {
        // Starts a row move on the markets screen and checks that the first Escape ends it while
        // the second closes the screen.
        FormFixture f;
        TForm1 &w = f.start();
        f.addMarkets({"REWE", "ALDI"});
        QPointer<Tfrm_maerkte> m = new Tfrm_maerkte(&w);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.data()));
        QVERIFY(activateWindow(m));
        m->sgd_markt->setCurrentCell(0, 1);
        // Row 0 is chosen before the move button, so the move has a row to carry.
        QTest::mouseClick(m->btn_move, Qt::LeftButton);
        QVERIFY(m->zeile_verschieben);

        pressKey(m, Qt::Key_Escape);
        QVERIFY(!m->zeile_verschieben);
        // The move glyph's image index goes back to 13 once the move ends.
        QCOMPARE(m->gly_move->imageIndex(), 13);
        // The first Escape only ends the move; the screen stays open.
        QVERIFY(m->isVisible());
        pressKey(m, Qt::Key_Escape);
        // The QPointer turns null only when the screen is deleted, so this waits for deletion, not
        // just for hiding.
        QVERIFY(QTest::qWaitFor([&] { return m.isNull(); }));
        // The cancelled move left the market order untouched.
        QCOMPARE(f.column("select name from markt order by nr"), QStringList({"REWE", "ALDI"}));
    }
};

// Creates the QApplication and runs every test slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
