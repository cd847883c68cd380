// The markets screen on both stores as the user sees it: its look, the limit, refused
// names, the questions and input boxes, the grid after each command, a refused change,
// and the market bar after closing. What the store holds after each command in detail
// is checked on the data layer (tst_marketsdata).
#include "Tfrm_maerkte.h"
#include "formfixture.h"
#include "globals.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The main window on a fresh store and the markets screen opened over it.
struct MarketsScreen
{
    // Starts the fixture's main window on the local file when server is empty, or on the given
    // test server, then opens the markets screen as its own window owned by that form. It waits
    // until the window is exposed and lets pending events run, so every test begins on a drawn,
    // idle screen.
    explicit MarketsScreen(const std::optional<ServerEnv> &server)
        : f(server)
    {
        f.start();
        // m is a QPointer because the screen is destroyed after closing: closingRebuildsMarketBar
        // waits for it to turn null instead of keeping a dangling pointer.
        m = new Tfrm_maerkte(&f.form());
        m->show();
        (void)QTest::qWaitForWindowExposed(m.data());
        f.settle();
    }

    // Markets straight into the store, then the grid read again.
    void addMarkets(const QStringList &names)
    {
        // f.addMarkets writes to the store behind the screen's back, and the screen does not
        // notice, so showdatas must reload the grid before the test reads it.
        f.addMarkets(names);
        m->showdatas();
    }
    // Column 0 reads the ID cell and any other number reads the name cell, row by row. For
    // example, after adding REWE and ALDI, gridColumn(0) gives {"1", "2"} and gridColumn(1) gives
    // {"REWE", "ALDI"}.
    QStringList gridColumn(int column) const
    {
        QStringList out;
        for (int r = 0; r < m->sgd_markt->rowCount(); ++r)
            out << (column == 0 ? m->idCell(r) : m->nameCell(r));
        return out;
    }
    // Both queries sort by nr, so their order matches the grid's order. entryMarkets lists the
    // market of each entry in the main window's list table.
    QStringList storedNames() { return f.column("select name from markt order by nr"); }
    QStringList entryMarkets() { return f.column("select markt from palist order by nr"); }
    // Reads the market bar of the main window. A null label is reported as "<leer>", so a missing
    // label shows up in a comparison instead of being dereferenced.
    QStringList barNames()
    {
        QStringList out;
        // f-> reaches the main window's members, the same way the tests use f->store, f->palist
        // and f->selectedMarkt.
        for (QLabel *label : std::as_const(f->marktLabels))
            out << (label ? label->text() : QStringLiteral("<leer>"));
        return out;
    }
    // Clicks the name column of the row, as a user would.
    void clickRow(int row)
    {
        QTableWidget *grid = m->sgd_markt;
        const QModelIndex index = grid->model()->index(row, 1);
        // scrollTo comes before the click. A row below the visible part has a visualRect outside
        // the viewport, so the click would miss it; 16 rows of 60 pixels do not all fit.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        f.settle();
    }
    // The settle after the click lets the scripted dialogs and any queued work finish before the
    // caller checks the result.
    void click(QToolButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        f.settle();
    }

    FormFixture f;
    QPointer<Tfrm_maerkte> m;
};

// numbered("Markt ", 3) gives {"Markt 1", "Markt 2", "Markt 3"}. With an empty prefix,
// numbered("", 9) gives "1" to "9", which is what the ID column should hold.
QStringList numbered(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << prefix + QString::number(i);
    return out;
}

} // namespace

// Opens the screen on the store of the current data row (local file or test server).
#define OPEN_SCREEN(s)                                                                             \
    QFETCH(bool, server);                                                                          \
    std::optional<ServerEnv> s##Env;                                                               \
    if (server) {                                                                                  \
        REQUIRE_SERVER(srv);                                                                       \
        s##Env = srv;                                                                              \
    }                                                                                              \
    MarketsScreen s(s##Env);                                                                       \
    QCOMPARE(s.f->store.mysqlActive, server);

// Each test whose _data function fills rows runs once per store. OPEN_SCREEN fetches a bool column
// named "server", so every such _data function must provide it, as namesAsTyped_data does by hand.
class TestMarkets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs only on the local file and has no data rows, because the look does not depend on the
    // store.
    void screenLooksAsDescribed()
    {
        MarketsScreen s(std::nullopt);
        s.addMarkets({"REWE", "ALDI"});
        Tfrm_maerkte *m = s.m;
        QCOMPARE(m->windowTitle(), QStringLiteral("Märkte"));
        QVERIFY(m->isWindow());
        QCOMPARE(m->parentWidget(), &s.f.form());
        // The work area of the screen the main window is on. The markets screen is sized and
        // placed against it.
        const QRect work = s.f->screen()->availableGeometry();
        // As tall as the work area, its frame included.
        QCOMPARE(m->width(), 480);
        // Together, these three checks mean the frame fills the work area from its top, centred
        // horizontally.
        QCOMPARE(m->frameGeometry().height(), work.height());
        QCOMPARE(m->frameGeometry().center().x(), work.center().x());
        QCOMPARE(m->frameGeometry().top(), work.top());
        QCOMPARE(m->lbl_info->text(), QStringLiteral("Märkte verwalten"));
        QCOMPARE(m->sgd_markt->horizontalHeader()->model()->headerData(0, Qt::Horizontal),
                 QVariant("ID"));
        QCOMPARE(m->sgd_markt->horizontalHeader()->model()->headerData(1, Qt::Horizontal),
                 QVariant("Markt"));
        QCOMPARE(m->sgd_markt->rowHeight(0), 60);
        QCOMPARE(m->sgd_markt->columnWidth(0), 41);
        QCOMPARE(s.gridColumn(0), QStringList({"1", "2"}));
        QCOMPARE(s.gridColumn(1), QStringList({"REWE", "ALDI"}));
        // Each pair is a tool button and the image index its GlyphButton child must show while
        // idle. The glyph is found as a child of the button, not as a field of the screen.
        const QList<std::pair<QToolButton *, int>> pictures
            = {{m->btn_save, 4},   {m->btn_defaults, 18},  {m->btn_move, 13},
               {m->btn_delete, 7}, {m->btn_bearbeiten, 6}, {m->btn_neuerEintrag, 9}};
        for (const auto &[button, index] : pictures) {
            auto *glyph = button->findChild<GlyphButton *>();
            QVERIFY2(glyph && glyph->imageIndex() == index, qPrintable(button->objectName()));
            QCOMPARE(button->size(), QSize(40, 40));
        }
        QCOMPARE(m->gly_save->objectName(), QStringLiteral("gly_save"));
        QCOMPARE(m->gly_move->objectName(), QStringLiteral("gly_move"));
        QCOMPARE(m->btn_defaults->toolTip(), QStringLiteral("Voreinstellungen setzen?"));
        QCOMPARE(m->btn_move->toolTip(), QStringLiteral("Artikel verschieben"));
        QCOMPARE(m->btn_close->size(), QSize(32, 30));

        // The save button only confirms: its picture turns green for a moment.
        s.click(m->btn_save);
        // Right after the click the confirmation picture (index 5) is shown. QTRY waits up to 2000
        // ms for it to return to 4.
        QCOMPARE(m->gly_save->imageIndex(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(m->gly_save->imageIndex(), 4, 2000);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    // Fifteen markets plus one added through the screen reach the limit of 16, which is allowed.
    // The next one is refused.
    void limitOfSixteenMarkets_data() { addStoreRows(); }
    void limitOfSixteenMarkets()
    {
        OPEN_SCREEN(s);
        s.addMarkets(numbered("Markt ", 15));
        // dialogs is scripted: each queued input is the text the next input box returns.
        s.f.dialogs.inputs << QStringLiteral("Sechzehn");
        s.click(s.m->btn_neuerEintrag);
        // The input box's caption and maximum length are recorded, so the test can check that
        // exactly one box was opened and that it allowed 30 characters.
        QCOMPARE(s.f.dialogs.inputCaptions, QStringList({"Neuer Eintrag"}));
        QCOMPARE(s.f.dialogs.inputMaxLengths, QList<int>({30}));
        QCOMPARE(s.storedNames().size(), 16);
        QCOMPARE(s.storedNames().last(), QStringLiteral("Sechzehn"));
        QCOMPARE(s.m->sgd_markt->rowCount(), 16);
        // A stored add also shows the save confirmation picture, as the save button does.
        QCOMPARE(s.m->gly_save->imageIndex(), 5);

        // The seventeenth: a message, no input box.
        s.f.dialogs.inputs << QStringLiteral("Siebzehn");
        s.click(s.m->btn_neuerEintrag);
        // inputCaptions still has one entry, so no input box was opened for the seventeenth, and
        // "Siebzehn" stays unused in the queue.
        QCOMPARE(s.f.dialogs.messages, QStringList({"mehr als 16 Märkte nicht möglich"}));
        QCOMPARE(s.f.dialogs.inputCaptions.size(), 1);
        QCOMPARE(s.storedNames().size(), 16);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void duplicatesCancelAndBlankNames_data() { addStoreRows(); }
    void duplicatesCancelAndBlankNames()
    {
        OPEN_SCREEN(s);
        s.addMarkets({"REWE", "ALDI"});

        // " rewe " differs from REWE only by case and surrounding blanks, yet it is refused as a
        // duplicate. The comparison therefore ignores both.
        s.f.dialogs.inputs << QStringLiteral(" rewe ");
        s.click(s.m->btn_neuerEintrag);
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("bereits vorhanden"));
        QCOMPARE(s.storedNames(), QStringList({"REWE", "ALDI"}));

        // A nullopt answer cancels the input box. The info text returns to its default and nothing
        // is stored.
        s.f.dialogs.inputs << std::nullopt;
        s.click(s.m->btn_neuerEintrag);
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("Märkte verwalten"));
        QCOMPARE(s.storedNames(), QStringList({"REWE", "ALDI"}));

        // Renaming to another market's name is refused as well; a change of case of the
        // market's own name is not.
        s.clickRow(1);
        // Row 1 is ALDI. "Rewe" matches the other row's REWE when case is ignored, so it is
        // refused. "Aldi" only changes the case of ALDI's own name, so it is accepted.
        s.f.dialogs.inputs << QStringLiteral("Rewe");
        s.click(s.m->btn_bearbeiten);
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("bereits vorhanden"));
        QCOMPARE(s.storedNames(), QStringList({"REWE", "ALDI"}));
        s.f.dialogs.inputs << QStringLiteral("Aldi");
        s.click(s.m->btn_bearbeiten);
        QCOMPARE(s.storedNames(), QStringList({"REWE", "Aldi"}));

        // A market without a name could neither be renamed nor deleted: an empty or blank
        // name is refused when adding and when renaming.
        for (const QString &blank : {QString(), QStringLiteral("   ")}) {
            // Recorded dialogs are cleared each round, so the messages for the empty name and for
            // three blanks are each compared on their own.
            s.f.dialogs.clear();
            s.f.dialogs.inputs << blank;
            s.click(s.m->btn_neuerEintrag);
            QCOMPARE(s.f.dialogs.messages,
                     QStringList {QStringLiteral("Ein Marktname darf nicht leer sein.")});
            s.f.dialogs.clear();
            // Row 1 is selected again before renaming, so the rename targets Aldi.
            s.clickRow(1);
            s.f.dialogs.inputs << blank;
            s.click(s.m->btn_bearbeiten);
            QCOMPARE(s.f.dialogs.messages,
                     QStringList {QStringLiteral("Ein Marktname darf nicht leer sein.")});
            QCOMPARE(s.storedNames(), QStringList({"REWE", "Aldi"}));
        }
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void deleteAsksThenDeletesWithEntries_data() { addStoreRows(); }
    void deleteAsksThenDeletesWithEntries()
    {
        OPEN_SCREEN(s);
        // Netto holds Milch and REWE holds Brot. The main window shows REWE, so its list has one
        // row.
        s.addMarkets({"REWE", "Netto", "ALDI"});
        s.f.addEntry("Netto", "Milch");
        s.f.addEntry("REWE", "Brot");
        s.f.clickMarket("REWE");
        QCOMPARE(s.f->palist->rowCount(), 1);

        // No (the default answer) changes nothing.
        s.clickRow(1);
        // yesDefaults records false: No is the preselected answer of this question.
        s.f.dialogs.answers << Dialogs::Answer::No;
        s.click(s.m->btn_delete);
        QCOMPARE(
            s.f.dialogs.questions,
            QStringList({"Netto löschen?\n\rDaten werden auch in der Palunkasliste gelöscht!"}));
        QCOMPARE(s.f.dialogs.yesDefaults, QList<bool>({false}));
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("Märkte verwalten"));
        QCOMPARE(s.gridColumn(1), QStringList({"REWE", "Netto", "ALDI"}));

        s.f.dialogs.answers << Dialogs::Answer::Yes;
        s.click(s.m->btn_delete);
        QCOMPARE(s.gridColumn(1), QStringList({"REWE", "ALDI"}));
        QCOMPARE(s.storedNames(), QStringList({"REWE", "ALDI"}));
        // Milch went away together with Netto, while REWE's Brot stays.
        QCOMPARE(s.entryMarkets(), QStringList({"REWE"}));
        QCOMPARE(s.f->palist->rowCount(), 0); // the main window's list is emptied
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void moveByTwoClicks_data() { addStoreRows(); }
    void moveByTwoClicks()
    {
        OPEN_SCREEN(s);
        s.addMarkets({"A", "B", "C", "D", "E", "F"});

        // Worked move: row 4 (E) is picked, btn_move arms the move (picture 19, zeile_verschieben
        // set), and the click on row 1 puts E there. B, C and D shift down by one, and the IDs are
        // renumbered 1 to 6 so they follow the positions.
        s.clickRow(4);
        s.click(s.m->btn_move);
        QCOMPARE(s.m->gly_move->imageIndex(), 19);
        QVERIFY(s.m->zeile_verschieben);
        s.clickRow(1);
        QCOMPARE(s.m->gly_move->imageIndex(), 13);
        QVERIFY(!s.m->zeile_verschieben);
        QCOMPARE(s.gridColumn(0), QStringList({"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(s.gridColumn(1), QStringList({"A", "E", "B", "C", "D", "F"}));
        QCOMPARE(s.storedNames(), QStringList({"A", "E", "B", "C", "D", "F"}));
        // The reordering was stored, so the save confirmation picture shows.
        QCOMPARE(s.m->gly_save->imageIndex(), 5);

        // A click without a pending move changes nothing.
        s.clickRow(2);
        // The row click without an armed move only selects the row, so the order stays as it was.
        QCOMPARE(s.gridColumn(1), QStringList({"A", "E", "B", "C", "D", "F"}));
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void defaultMarkets_data() { addStoreRows(); }
    void defaultMarkets()
    {
        OPEN_SCREEN(s);
        // Twelve old markets. Answering Yes must replace all of them, not just the first nine.
        s.addMarkets(numbered("Alt ", 12));

        s.f.dialogs.answers << Dialogs::Answer::No;
        s.click(s.m->btn_defaults);
        // The question text is the same as the button's tooltip, and again No is preselected.
        QCOMPARE(s.f.dialogs.questions, QStringList({"Voreinstellungen setzen?"}));
        QCOMPARE(s.f.dialogs.yesDefaults, QList<bool>({false}));
        QCOMPARE(s.gridColumn(1), numbered("Alt ", 12));
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("Märkte verwalten"));

        s.f.dialogs.answers << Dialogs::Answer::Yes;
        s.click(s.m->btn_defaults);
        // The grid holds nine defaults with IDs 1 to 9. The store holds exactly these names, so
        // none of the twelve old markets is left.
        const QStringList defaults = {"res.", "REWE",     "ALDI",       "EDEKA",   "Netto",
                                      "LIDL", "Rossmann", "Profi Kiel", "Philipps"};
        QCOMPARE(s.gridColumn(0), numbered("", 9));
        QCOMPARE(s.gridColumn(1), defaults);
        QCOMPARE(s.storedNames(), defaults);
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    void renameAsksForTheNewName_data() { addStoreRows(); }
    void renameAsksForTheNewName()
    {
        OPEN_SCREEN(s);
        s.addMarkets({"REWE", "ALDI"});
        s.f.addEntry("REWE", "Milch");
        s.f.addEntry("ALDI", "Käse");
        s.f.clickMarket("REWE");

        // The cancelled first attempt checks the caption, which names the selected market, and
        // confirms that cancelling changes nothing.
        s.clickRow(0);
        s.f.dialogs.inputs << std::nullopt;
        s.click(s.m->btn_bearbeiten);
        QCOMPARE(s.f.dialogs.inputCaptions, QStringList({"REWE bearbeiten"}));
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("Märkte verwalten"));
        QCOMPARE(s.gridColumn(1), QStringList({"REWE", "ALDI"}));

        s.f.dialogs.inputs << QStringLiteral("Rewe Süd");
        s.click(s.m->btn_bearbeiten);
        // The rename box also limits input to 30 characters.
        QCOMPARE(s.f.dialogs.inputMaxLengths.last(), 30);
        QCOMPARE(s.gridColumn(1), QStringList({"Rewe Süd", "ALDI"}));
        QCOMPARE(s.storedNames(), QStringList({"Rewe Süd", "ALDI"}));
        QCOMPARE(s.m->gly_save->imageIndex(), 5);

        // The main window's chosen market follows the rename and still shows its entries.
        QCOMPARE(s.f->selectedMarkt, QStringLiteral("Rewe Süd"));
        // Milch still shows under the new name, so the rename carried the market's entries along,
        // not only the markets table.
        QCOMPARE(s.f.gridColumn(PaListModel::col_artikel), QStringList({"Milch"}));
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    // Builds rows for both stores times three names. "30 characters" is "Ü" plus 29 x, exactly the
    // limit, with a non-ASCII letter counted as one character. Tags read like "local: quote".
    void namesAsTyped_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("name");
        const QList<std::pair<const char *, QString>> names = {
            {"quote", QStringLiteral("Bäcker's 'Eck'")},
            {"blanks around", QStringLiteral("  Netto  ")},
            {"30 characters", QStringLiteral("Ü") + QString(29, u'x')},
        };
        for (bool server : {false, true}) {
            for (const auto &[tag, name] : names)
                QTest::addRow("%s: %s", server ? "server" : "local", tag) << server << name;
        }
    }
    void namesAsTyped()
    {
        QFETCH(QString, name);
        OPEN_SCREEN(s);
        s.addMarkets({"REWE"});
        s.f.dialogs.inputs << name;
        s.click(s.m->btn_neuerEintrag);
        QVERIFY(s.f.dialogs.messages.isEmpty());
        // The name is stored and shown exactly as typed, including quotes and surrounding blanks.
        QCOMPARE(s.gridColumn(1), QStringList({"REWE", name}));
        QCOMPARE(s.storedNames(), QStringList({"REWE", name}));

        // The question names the market without its surrounding blanks.
        s.clickRow(1);
        s.f.dialogs.answers << Dialogs::Answer::Yes;
        s.click(s.m->btn_delete);
        // For "  Netto  ", trimBlanks gives "Netto", so the question says "Netto löschen?…".
        QCOMPARE(s.f.dialogs.questions.last(),
                 trimBlanks(name)
                     + " löschen?\n\rDaten werden auch in der Palunkasliste gelöscht!");
        QCOMPARE(s.gridColumn(1), QStringList({"REWE"}));
        QVERIFY2(s.f.dialogs.errors.isEmpty(), qPrintable(s.f.dialogs.errors.join('\n')));
    }

    void namesLongerThanThirtyRefused_data() { addStoreRows(); }
    void namesLongerThanThirtyRefused()
    {
        OPEN_SCREEN(s);
        s.addMarkets({"REWE"});
        // One "ä" and 30 x make 31 characters, one over the limit.
        const QString tooLong = QStringLiteral("ä") + QString(30, u'x');
        const QString refusal
            = QStringLiteral("Ein Marktname darf höchstens 30 Zeichen lang sein.");
        // The method is called directly because the input box's maximum length of 30 would never
        // let this name through.
        s.m->Markt_hinzufuegen(tooLong);
        QCOMPARE(s.f.dialogs.messages, QStringList({refusal}));
        QCOMPARE(s.storedNames(), QStringList({"REWE"}));

        s.clickRow(0);
        // The rename takes the old name and the new one. Its refusal is appended, so two identical
        // messages are recorded.
        s.m->Markt_bearbeiten(QStringLiteral("REWE"), tooLong);
        QCOMPARE(s.f.dialogs.messages, QStringList({refusal, refusal}));
        QCOMPARE(s.storedNames(), QStringList({"REWE"}));
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }

    // The store's refusal is shown once, the screen shows the markets as they still are,
    // and goes on working.
    void failedChangeShowsTheErrorAndGoesOn_data()
    {
        // breakLocal and breakServer hold the same sabotage in the local file's and the server's
        // SQL dialects. The test runs the one for the active store.
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("breakLocal");
        QTest::addColumn<QString>("breakServer");
        const QString deleteRefused = QStringLiteral("CREATE TRIGGER nein BEFORE DELETE ON markt");
        for (bool server : {false, true}) {
            const char *store = server ? "server" : "local";
            QTest::addRow("%s: delete, market refused", store)
                << server << "delete"
                << deleteRefused + " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                << deleteRefused
                    + " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'";
            // Moving E to the top renumbers several rows. The update giving a row nr 3 is refused,
            // and the grid must still show A to E unchanged.
            QTest::addRow("%s: move, third row refused", store)
                << server << "move"
                << "CREATE TRIGGER nein BEFORE UPDATE ON markt WHEN NEW.nr = 3 BEGIN "
                   "SELECT RAISE(ABORT, 'gesperrt'); END"
                << "CREATE TRIGGER nein BEFORE UPDATE ON markt FOR EACH ROW BEGIN IF NEW.nr = 3 "
                   "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF; END";
            // Renaming B must also update Milch's market in the list table. That update is
            // refused, so the rename as a whole must fail.
            QTest::addRow("%s: rename, entries refused", store)
                << server << "rename"
                << "CREATE TRIGGER nein BEFORE UPDATE ON palist BEGIN "
                   "SELECT RAISE(ABORT, 'gesperrt'); END"
                << "CREATE TRIGGER nein BEFORE UPDATE ON palist FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'";
            // Deleting a market also deletes its entries. With the list table gone this fails, and
            // it cannot be undone by dropping a trigger.
            QTest::addRow("%s: delete, list table gone", store) << server << "delete"
                                                                << "drop table palist"
                                                                << "drop table palist";
        }
    }
    void failedChangeShowsTheErrorAndGoesOn()
    {
        QFETCH(QString, operation);
        QFETCH(QString, breakLocal);
        QFETCH(QString, breakServer);
        OPEN_SCREEN(s);
        const QStringList markets = {"A", "B", "C", "D", "E"};
        s.addMarkets(markets);
        s.f.addEntry("B", "Milch");
        s.f.addEntry("D", "Brot");
        // A dropped table cannot be restored with "drop trigger", so the second attempt is skipped
        // for that row.
        const bool listTableGone = breakLocal.startsWith("drop");
        // server comes from the QFETCH inside OPEN_SCREEN.
        s.f->store.execSQL(server ? breakServer : breakLocal);

        // The same clicks serve both the refused attempt and, after the trigger is gone, the
        // accepted one.
        const auto run = [&] {
            if (operation == "move") {
                s.clickRow(4);
                s.click(s.m->btn_move);
                s.clickRow(0);
            } else if (operation == "rename") {
                s.clickRow(1);
                s.f.dialogs.inputs << QStringLiteral("Neu");
                s.click(s.m->btn_bearbeiten);
            } else {
                s.clickRow(1);
                s.f.dialogs.answers << Dialogs::Answer::Yes;
                s.click(s.m->btn_delete);
            }
        };
        run();
        // Exactly one error, although a move or delete touches several rows.
        QCOMPARE(s.f.dialogs.errors.size(), 1);
        QCOMPARE(s.gridColumn(1), markets);
        QCOMPARE(s.m->lbl_info->text(), QStringLiteral("Märkte verwalten"));
        // A failed move still ends move mode (idle picture 13).
        QCOMPARE(s.m->gly_move->imageIndex(), 13);

        // Adding still works, and once the store accepts the change again it is made.
        s.f.dialogs.inputs << QStringLiteral("F");
        // The triggers only guard updates, deletes and the list table, so adding F is not blocked.
        s.click(s.m->btn_neuerEintrag);
        QCOMPARE(s.storedNames(), markets + QStringList({"F"}));
        if (listTableGone)
            return;
        // After dropping the trigger, the same command runs again. The error count stays at 1 and
        // the stored names differ, so the change was made.
        s.f->store.execSQL(QStringLiteral("drop trigger nein"));
        run();
        QCOMPARE(s.f.dialogs.errors.size(), 1);
        QVERIFY(s.storedNames() != markets + QStringList({"F"}));
    }

    // The screen is not modal: the store can be switched under it. It then shows the
    // newly active store, and a command on a row it showed before acts only on the
    // market that row names, or refuses.
    void followsTheActiveStore()
    {
        // Needs the test server, because the point is switching from it to the local file while
        // the screen is open.
        REQUIRE_SERVER(server);
        MarketsScreen s(server);
        s.addMarkets({"Server 1", "Server 2"});
        s.f.addEntry("Server 2", "Milch");
        // The local file has markets of its own, at the same numbers.
        s.f->store.execOn(Store::Target::Local, "delete from markt");
        s.f->store.execOn(Store::Target::Local,
                          "insert into markt (nr,name) values (1,'Lokal 1'), (2,'Lokal 2')");
        // Server 2 is selected before the switch, so the screen holds a row from the other store.
        s.clickRow(1);

        s.f.dialogs.clear();
        s.f->LED_GreenClick(); // to the local file
        s.f.settle();
        QVERIFY(!s.f->store.mysqlActive);
        // The grid shows the local markets without being reopened.
        QCOMPARE(s.gridColumn(1), QStringList({"Lokal 1", "Lokal 2"}));
        QVERIFY(s.f.dialogs.errors.isEmpty());

        // Another program renames "Lokal 2" behind the screen: deleting the row the screen
        // still shows deletes nothing, and the user is told.
        s.f->store.execSQL("update markt set name = 'Anders' where nr = 2");
        s.clickRow(1);
        s.f.dialogs.answers << Dialogs::Answer::Yes;
        s.click(s.m->btn_delete);
        // The question still uses the name the grid showed. Because no market of that name exists
        // any more, nothing is deleted, the user gets the message, and the grid is reloaded.
        QCOMPARE(s.f.dialogs.questions.last(),
                 QStringLiteral("Lokal 2 löschen?\n\rDaten werden auch in der Palunkasliste "
                                "gelöscht!"));
        QCOMPARE(s.f.dialogs.messages,
                 QStringList {QStringLiteral("Den Markt „Lokal 2“ gibt es so nicht mehr; es wurde "
                                             "nichts geändert.\nDie Liste zeigt jetzt die "
                                             "gespeicherten Märkte.")});
        QCOMPARE(s.gridColumn(1), QStringList({"Lokal 1", "Anders"}));
        QCOMPARE(s.storedNames(), QStringList({"Lokal 1", "Anders"}));
        // The server's markets and entries were never touched.
        QCOMPARE(serverColumn(server, "select name from markt order by nr"),
                 QStringList({"Server 1", "Server 2"}));
        QCOMPARE(serverColumn(server, "select markt from palist"), QStringList {"Server 2"});
    }

    void closingRebuildsMarketBar_data() { addStoreRows(); }
    // Changes made on the screen reach the main window's market bar only when the screen closes.
    void closingRebuildsMarketBar()
    {
        OPEN_SCREEN(s);
        // The fixture's add already rebuilds the bar, and showdatas refreshes the grid, so both
        // start with REWE and ALDI.
        s.f.addMarkets({"REWE", "ALDI"});
        s.m->showdatas();
        QCOMPARE(s.barNames(), QStringList({"REWE", "ALDI"}));
        s.f.dialogs.inputs << QStringLiteral("Famila");
        s.click(s.m->btn_neuerEintrag);
        // Famila is added as row 2 and moved to the top. The bar must still show the old two until
        // closing.
        s.clickRow(2);
        s.click(s.m->btn_move);
        s.clickRow(0);
        QCOMPARE(s.barNames(), QStringList({"REWE", "ALDI"})); // not before closing

        s.click(s.m->btn_close);
        QTRY_VERIFY(s.m.isNull());
        // After closing, the bar has the stored order, with Famila first.
        QCOMPARE(s.barNames(), QStringList({"Famila", "REWE", "ALDI"}));
        QVERIFY(s.f.dialogs.errors.isEmpty());

        // A failing rebuild does not keep the screen open and shows nothing.
        auto *again = new Tfrm_maerkte(&s.f.form());
        // The guard turns null once the second screen is destroyed after closing.
        QPointer<Tfrm_maerkte> guard(again);
        again->show();
        // With the markets table dropped, the rebuild on close fails. The window must still go
        // away, and dialogs.errors must stay empty.
        s.f->store.execSQL(QStringLiteral("drop table markt"));
        again->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(s.f.dialogs.errors.isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot, repeating each one once per row
// its _data function adds.
QTEST_MAIN(TestMarkets)
#include "tst_markets.moc"
