// Phone-sized screens and touch: every screen fits a phone's screen without overlaps, a
// finger taps and swipes, the fields ask for the right on-screen keyboard, and turning the
// screen keeps what is open.
#include "Tfrm_maerkte.h"
#include "Tfrm_settings.h"
#include "backupsscreen.h"
#include "formfixture.h"
#include "glyphbutton.h"
#include "itemsuggestions.h"
#include "palistdrawing.h"
#include "roundrect.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Builds the one-line description used in every failure message here: the widget's object name and
// class, its geometry in its parent's coordinates, and the parent's object name and size. The
// parent is dereferenced unconditionally, so it only suits widgets that have a parent.
QString describe(const QWidget *w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2) at %3,%4 %5×%6 in %7 %8×%9")
        .arg(w->objectName(), QString::fromUtf8(w->metaObject()->className()))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(w->parentWidget()->objectName())
        .arg(w->parentWidget()->width())
        .arg(w->parentWidget()->height());
}

// Content that moves under a scroll area's viewport may lie beyond it.
bool scrolledContent(const QWidget *w, const QWidget *root)
{
    // Walks the ancestors from w's parent up to root, root itself excluded. An ancestor counts
    // when its own parent is a scroll area whose viewport it is. For a label inside a
    // QScrollArea's content widget, the content widget fails this test and the viewport above it
    // passes, so the label counts as scrolled.
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    // This is also the result when w's parent is root itself, because the loop then never runs.
    return false;
}

// The visible controls of root that stick out of their parent and so are cut off, and the
// labels whose text is cut instead of ending in "…" or wrapping.
QStringList cutControls(QWidget *root)
{
    // Collects readable descriptions rather than booleans, so that VERIFY_NONE can print every
    // offender at once.
    QStringList out;
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Hidden widgets take no room, and windows (popups, dialogs) are placed in screen
        // coordinates, so neither is compared with its parent.
        if (!w->isVisible() || w->isWindow())
            continue;
        // Scrolled content is exempt from the bounds test because lying outside the viewport is
        // normal for it. Its labels are still checked for cut text below.
        if (!scrolledContent(w, root)
            && !QRect(QPoint(), w->parentWidget()->size()).contains(w->geometry()))
            out << describe(w);
        const auto *label = qobject_cast<QLabel *>(w);
        // Rich text and markup would be measured wrongly by plain horizontalAdvance. ElidingLabel
        // shortens its own text, so it is skipped as well.
        if (!label || label->textFormat() == Qt::RichText || label->text().contains(u'<')
            || label->inherits("ElidingLabel"))
            continue;
        // Usable width for one line of text. For example, a contents rect 200 wide with margin 4
        // and indent 0 leaves 192.
        const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        // A wrapping label is cut when the height it needs at its current width exceeds its
        // height. A single-line label is cut when its text is wider than the room.
        const bool cut = label->wordWrap()
            ? label->heightForWidth(label->width()) > label->height()
            : label->fontMetrics().horizontalAdvance(label->text()) > room;
        if (cut)
            out << QStringLiteral("text cut: „%1“ in %2").arg(label->text(), describe(label));
    }
    return out;
}

// Each pair of the visible children of parent that overlap.
QStringList overlapping(QWidget *parent)
{
    // Only direct children are compared, so nested controls must be checked by calling this on
    // their own parent.
    QList<QWidget *> shown;
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown << w;
    QStringList out;
    // Compares each unordered pair once (j starts after i). Five shown children give ten
    // comparisons. QRect::intersects needs a shared area, so neighbours that only touch at an edge
    // pass.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out << describe(shown[i]) + QStringLiteral(" × ") + describe(shown[j]);
    return out;
}

// The controls among buttons smaller than a finger needs (40 × 40).
QStringList tooSmall(const QList<QWidget *> &buttons)
{
    // Hidden buttons are ignored. A button of 44 × 36 is reported because its height is under 40.
    QStringList out;
    for (QWidget *b : buttons)
        if (b->isVisible() && (b->width() < 40 || b->height() < 40))
            out << describe(b);
    return out;
}

// The list is evaluated once into found_, and the failure text is the heading followed by one
// offender per line. `what` must be a string literal, since it is joined to ":\n" by the
// preprocessor. The do/while(false) wrapper makes the macro one statement, so it works after the
// unbraced ifs used below.
#define VERIFY_NONE(list, what)                                                                    \
    do {                                                                                           \
        const QStringList found_ = (list);                                                         \
        QVERIFY2(found_.isEmpty(),                                                                 \
                 qPrintable(QStringLiteral(what ":\n") + found_.join(QLatin1Char('\n'))));         \
    } while (false)

// Writes a configuration for Qt's offscreen platform with a single screen of the given size, 96
// dpi and device pixel ratio 1. It returns the file's path, or an empty string when the file
// cannot be opened. The QFile is closed when it goes out of scope at the return, so the contents
// are on disk before the path is handed to a child process.
QString offscreenScreen(const QTemporaryDir &dir, QSize size)
{
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"Handy\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    return path;
}

void tap(QWidget *widget, QPoint at)
{
    // The touch device is created on the first call and reused after that. Taps and swipes each
    // keep their own device.
    static QPointingDevice *finger = QTest::createTouchDevice();
    // A tap is a press and a release of touch point 0 at the same spot, with no move in between.
    QTest::touchEvent(widget, finger).press(0, at, widget);
    QTest::touchEvent(widget, finger).release(0, at, widget);
}

// A finger pressed at from, moved in steps to to, lifted there.
void swipe(QWidget *widget, QPoint from, QPoint to)
{
    static QPointingDevice *finger = QTest::createTouchDevice();
    QTest::touchEvent(widget, finger).press(0, from, widget);
    // Ten moves, 10 ms apart, each a tenth further along. From (100,300) to (100,100), the first
    // move lands on (100,280) and the tenth on (100,100). The waits spread the moves over time, so
    // the motion is seen as a drag rather than a jump.
    for (int step = 1; step <= 10; ++step) {
        QTest::qWait(10);
        QTest::touchEvent(widget, finger).move(0, from + (to - from) * step / 10, widget);
    }
    QTest::touchEvent(widget, finger).release(0, to, widget);
}

} // namespace

// The touch tests send real touch events through QTest. everythingFits is also run by phoneScreens
// in child processes, so it must not depend on anything an earlier test function left behind.
class TestSmallScreens : public QObject
{
    Q_OBJECT

    // A window on market REWE of many markets, a list longer than the screen with a long
    // name in it, prices on; the third entry selected.
    static TForm1 &fullWindow(FormFixture &f)
    {
        TForm1 &w = f.start();
        const QString longMarket = QStringLiteral("Kaufland Hamburg-Wandsbek Nord");
        // Eight markets, with the long name first, so that the market bar is wider than a phone
        // screen. fingerOnTheMarketBar relies on its scroll bar having a range.
        f.addMarkets({longMarket, "ALDI", "EDEKA", "Lidl", "Netto", "Penny", "Kaufland", "dm"});
        f.addEntry(longMarket, "Vollkorn-Haferflocken zart, große Packung 1 kg");
        // The 25 priced entries make the list taller than the screen, which the swipe in
        // fingerOnTheList needs.
        for (int i = 0; i < 25; ++i)
            f.addEntry(longMarket, QStringLiteral("Artikel %1").arg(i), 1, 1.29);
        f.addEntry(longMarket, "Mehl", 1, 0.79, 0, 1); // done: offered by the suggestions only
        f.clickMarket(longMarket);
        // Row index 2 is the third entry named in the comment above.
        f.clickCell(2, PaListModel::col_artikel);
        return w;
    }

private Q_SLOTS:
    // Every screen of the program on the screen this process runs on; phoneScreens runs it on
    // a phone's screen.
    void everythingFits()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = fullWindow(f);
        // All geometry checks compare against the screen's available area, not its full size.
        const QRect work = w.screen()->availableGeometry();
        QVERIFY(work.contains(w.frameGeometry()));
        // Only on a screen narrower than the design width must the window take the full width. Its
        // height must always match the work area.
        if (work.width() < TForm1::designWidth)
            QCOMPARE(w.frameGeometry().width(), work.width());
        QCOMPARE(w.frameGeometry().height(), work.height());
        VERIFY_NONE(cutControls(&w), "main window");

        // The item column's title and "markieren" over the header band.
        const auto *header = static_cast<PaListHeader *>(w.sgd_palist->horizontalHeader());
        // The item column's title must end left of where the markieren checkbox begins.
        QVERIFY2(header->x() + header->titleRight(PaListModel::col_artikel) < w.ckb_markmode->x(),
                 qPrintable(QStringLiteral("title ends at %1, markieren at %2")
                                .arg(header->x() + header->titleRight(PaListModel::col_artikel))
                                .arg(w.ckb_markmode->x())));

        // The entry panel for a new entry, with its list of names open.
        QTest::mouseClick(w.btn_neuerEintrag, Qt::LeftButton);
        f.settle();
        QVERIFY(w.pnl_eingabe->isVisible());
        // "Me" matches the done entry "Mehl" that fullWindow added, so the completer popup opens.
        // QTRY_VERIFY polls because the popup is not shown synchronously.
        QTest::keyClicks(w.ed_artikel, "Me");
        QAbstractItemView *suggestions = w.itemSuggestions->completer()->popup();
        QTRY_VERIFY(suggestions->isVisible());
        // The suggestion popup is a separate window, so it is checked against the main window's
        // frame here. cutControls skips windows.
        QVERIFY2(w.frameGeometry().contains(suggestions->frameGeometry()),
                 qPrintable(QStringLiteral("suggestions at %1,%2 %3×%4")
                                .arg(suggestions->frameGeometry().x())
                                .arg(suggestions->frameGeometry().y())
                                .arg(suggestions->frameGeometry().width())
                                .arg(suggestions->frameGeometry().height())));
        VERIFY_NONE(cutControls(w.pnl_eingabe), "entry panel");
        VERIFY_NONE(overlapping(w.pnl_eingabe), "entry panel");
        const bool phone = w.phoneSized();
        // phoneSized() must agree with the same width rule used for the window size above.
        QCOMPARE(phone, work.width() < TForm1::designWidth);
        QList<QWidget *> buttons {w.btn_eingabe_ok, w.btn_eingabe_cancel, w.btn_menu,
                                  w.ckb_markmode};
        for (QWidget *b : w.commandButtons())
            buttons << b;
        for (QWidget *b : w.marktButtons)
            buttons << b;
        // Finger-sized targets are only required on phone-sized screens. On a wide screen, smaller
        // buttons are allowed.
        if (phone)
            VERIFY_NONE(tooSmall(buttons), "touch targets");
        // The popup is hidden explicitly before resetView; after that, the entry panel must be
        // gone.
        suggestions->hide();
        w.resetView();
        f.settle();
        QVERIFY(!w.pnl_eingabe->isVisible());

        // The three overlays: inside the window with a margin, centred, nothing cut.
        const std::pair<RoundRect *, std::function<void()>> overlays[] = {
            {w.Rect_menu, [&] { w.btn_menuClick(); }},
            {w.rect_info, [&] { w.btn_infoClick(); }},
            {w.Rect_markwork, [&] { w.btn_entmakierenClick(); }},
        };
        // Each overlay is opened through its click handler and checked on its own. With Layout1
        // 360 wide, a panel may be at most 340 wide, and a 320-wide panel must sit at x 20. For an
        // odd leftover, integer division rounds down: 341 gives 9.
        for (const auto &[panel, open] : overlays) {
            open();
            f.settle();
            QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
            const QRect g = panel->geometry();
            QVERIFY2(g.width() <= w.Layout1->width() - 20, qPrintable(describe(panel)));
            QCOMPARE(g.x(), (w.Layout1->width() - g.width()) / 2);
            QVERIFY2(QRect(QPoint(), w.Layout1->size()).contains(g), qPrintable(describe(panel)));
            VERIFY_NONE(cutControls(panel), "overlay");
            // The same three buttons are checked for every overlay. tooSmall skips hidden ones, so
            // only those the open overlay shows are measured.
            if (phone)
                VERIFY_NONE(tooSmall({w.btn_menuClose, w.SpeedButton1, w.SpeedButton2}),
                            "touch targets");
            // The view is reset and the panel hidden, so the next overlay is opened with nothing
            // else showing.
            w.resetView();
            panel->hide();
        }

        // The markets, backups and settings screens.
        const std::pair<std::function<QWidget *()>, const char *> screens[] = {
            {[&] { w.btn_maerkteClick(); return w.frm_maerkte.data(); }, "markets screen"},
            {[&] { w.btn_sicherungenClick(); return w.frm_sicherungen.data(); }, "backups screen"},
        };
        for (const auto &[open, name] : screens) {
            // Each lambda opens its screen and returns it through the window's pointer member. A
            // null result fails the check below with the screen's name.
            QWidget *screen = open();
            f.settle();
            QVERIFY2(screen, name);
            QVERIFY2(work.contains(screen->frameGeometry()), name);
            VERIFY_NONE(cutControls(screen), "screen");
            if (phone)
                VERIFY_NONE(tooSmall(screen->findChildren<QWidget *>(QStringLiteral("btn_close"))),
                            "touch targets");
            screen->close();
        }
        // The settings screen is handled outside the loop because it also has a scroll-area check.
        w.btn_mySqlEinstellungenClick();
        f.settle();
        QVERIFY(w.frm_settings);
        QVERIFY(work.contains(w.frm_settings->frameGeometry()));
        // Its content scrolls up and down, never sideways.
        auto *content = w.frm_settings->findChild<QScrollArea *>(QStringLiteral("scr_settings"));
        QVERIFY(content);
        // A visible horizontal bar would mean some content is wider than the screen.
        QVERIFY(!content->horizontalScrollBar()->isVisible());
        VERIFY_NONE(cutControls(w.frm_settings), "settings screen");
        if (phone)
            VERIFY_NONE(
                tooSmall(w.frm_settings->findChildren<QWidget *>(QStringLiteral("btn_close"))),
                "touch targets");
    }

    void phoneScreens_data()
    {
        QTest::addColumn<QSize>("screen");
        // Three portrait phone sizes, each run in its own child process.
        QTest::newRow("360 × 640") << QSize(360, 640);
        QTest::newRow("393 × 851") << QSize(393, 851);
        QTest::newRow("412 × 915") << QSize(412, 915);
    }
    // The screen's size is fixed when the application starts: a process of its own each.
    void phoneScreens()
    {
        QFETCH(QSize, screen);
        QTemporaryDir dir;
        const QString config = offscreenScreen(dir, screen);
        QVERIFY(!config.isEmpty());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child runs on the offscreen platform with the screen described in the JSON file, so
        // its screen size is fixed before its application starts.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        child.setProcessEnvironment(env);
        // Standard error and standard output are merged, so the failure message shows the child's
        // whole test log.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The test binary runs itself with only everythingFits selected. QTEST_MAIN below provides
        // that command line.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("everythingFits")});
        // Allows the child up to 120 seconds.
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        // QtTest counts initTestCase and cleanupTestCase as well, so three passes means
        // everythingFits itself ran and passed. If it were skipped, this string would not appear.
        QVERIFY2(output.contains("Totals: 3 passed"), output.constData());
    }

    void fingerOnTheList()
    {
        FormFixture f;
        TForm1 &w = fullWindow(f);
        QWidget *viewport = w.sgd_palist->viewport();
        // Row centres come from the view's own rectangles, so the taps follow the actual row
        // height and scroll position.
        const auto rowCentre = [&](int row) {
            return w.sgd_palist->visualRect(w.palist->index(row, PaListModel::col_artikel))
                .center();
        };

        // Taps go to the viewport, which is where the view receives its input.
        tap(viewport, rowCentre(4));
        f.settle();
        QCOMPARE(w.selectedRow(), 4);
        // Two taps in a row, as a double click, ask to tick the entry off.
        tap(viewport, rowCentre(4));
        f.settle();
        QCOMPARE(f.dialogs.questions, QStringList {QStringLiteral("erledigt?")});

        // A swipe upwards scrolls the list on and chooses nothing.
        QScrollBar *bar = w.sgd_palist->verticalScrollBar();
        // The list must start at the top for the scroll distance to be measured from 0.
        QCOMPARE(bar->value(), 0);
        // The swipe starts on row 6 and moves 200 pixels up. The bar must reach at least 150,
        // which allows for some slack in how far the drag scrolls.
        swipe(viewport, rowCentre(6), rowCentre(6) - QPoint(0, 200));
        QTRY_VERIFY(bar->value() >= 150);
        f.settle();
        // Neither the selection from the first tap nor the status may change, so the swipe chose
        // and opened nothing.
        QCOMPARE(w.selectedRow(), 4);
        QCOMPARE(w.status(), TStatus::none);
    }

    void fingerOnTheMarketBar()
    {
        FormFixture f;
        TForm1 &w = fullWindow(f);
        QWidget *viewport = w.H_ScrollBox->viewport();
        const auto centreOf = [&](const QString &name) {
            // Button centres are mapped into viewport coordinates, so the tap hits the button
            // wherever the bar is currently scrolled.
            RoundRect *button = f.marketButton(name);
            return button->mapTo(viewport, button->rect().center());
        };

        tap(viewport, centreOf("ALDI"));
        f.settle();
        QCOMPARE(w.selectedMarkt, QStringLiteral("ALDI"));

        QScrollBar *bar = w.H_ScrollBox->horizontalScrollBar();
        // The swipe is only meaningful if the market bar has somewhere to scroll.
        QVERIFY(bar->maximum() > 0);
        // Swiping left 200 pixels from EDEKA must scroll the bar while keeping ALDI as the chosen
        // market.
        swipe(viewport, centreOf("EDEKA"), centreOf("EDEKA") - QPoint(200, 0));
        QTRY_VERIFY(bar->value() > 0);
        f.settle();
        QCOMPARE(w.selectedMarkt, QStringLiteral("ALDI"));
    }

    void onScreenKeyboards_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("hints");
        QTest::newRow("quantity: digits") << "ed_menge" << int(Qt::ImhDigitsOnly);
        QTest::newRow("price: a number") << "ed_preis" << int(Qt::ImhFormattedNumbersOnly);
        QTest::newRow("item: no word prediction") << "ed_artikel" << int(Qt::ImhNoPredictiveText);
    }
    void onScreenKeyboards()
    {
        QFETCH(QString, field);
        QFETCH(int, hints);
        FormFixture f(std::nullopt, true);
        TForm1 &w = f.start();
        auto *edit = w.findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // Only the expected flag must be set; other hints on the field are allowed.
        QCOMPARE(int(edit->inputMethodHints() & Qt::InputMethodHints(hints)), hints);
    }

    // Turning the phone: the window is laid out again in the other shape and keeps the open
    // panel, what is typed in it and the chosen entry.
    void turningKeepsWhatIsOpen()
    {
        FormFixture f(std::nullopt, true);
        TForm1 &w = fullWindow(f);
        // The minimum size is cleared so the window can shrink to phone sizes on any test screen.
        w.setMinimumSize(0, 0);
        w.resize(360, 640);
        f.settle();
        // Clicking the quantity cell of row 2 opens that entry for editing.
        f.clickCell(2, PaListModel::col_menge);
        QCOMPARE(w.status(), TStatus::edit);
        w.ed_artikel->setText(QStringLiteral("Brot"));
        // The cursor position is set explicitly, so keeping it across a turn is checked as well.
        w.ed_artikel->setCursorPosition(2);
        w.ed_preis->setText(QStringLiteral("2,49"));

        // Turns to landscape and then back to portrait, checking all of the state after each turn.
        for (const QSize shape : {QSize(640, 360), QSize(360, 640)}) {
            w.resize(shape);
            f.settle();
            QCOMPARE(w.size(), shape);
            QVERIFY(w.pnl_eingabe->isVisible());
            QCOMPARE(w.status(), TStatus::edit);
            QCOMPARE(w.ed_artikel->text(), QStringLiteral("Brot"));
            QCOMPARE(w.ed_artikel->cursorPosition(), 2);
            QCOMPARE(w.ed_preis->text(), QStringLiteral("2,49"));
            QCOMPARE(w.selectedRow(), 2);
            // The entry panel spans the window less 4 pixels: 636 in landscape and 356 in
            // portrait.
            QCOMPARE(w.pnl_eingabe->width(), shape.width() - 4);
            VERIFY_NONE(overlapping(w.pnl_eingabe), "entry panel");
            VERIFY_NONE(cutControls(&w), "main window");
        }
    }
};

// Supplies main(), which also lets phoneScreens start this binary with a single test function.
QTEST_MAIN(TestSmallScreens)
#include "tst_smallscreens.moc"
