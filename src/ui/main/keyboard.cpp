// The keyboard: the window's keys, where the focus goes after a command, Tab within an open
// panel, and the names assistive tools read out.
#include "TForm1.h"
#include "glyphbutton.h"
#include "roundrect.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

// Builds the table of key commands. Each entry holds its key sequences, the key text shown to the
// user, a description, a handler that gets the form and an int, and sometimes a trailing true.
// Entries with no sequences and no handler only describe keys that are handled elsewhere.
std::vector<KeyCommand<TForm1>> TForm1::keyCommands()
{
    // A key presses its button: it does exactly what the button does, and nothing while the
    // button is disabled.
    const auto press = [](GlyphButton *TForm1::*button) {
        // The member pointer is resolved on the form passed in at call time, so the table is not
        // tied to one instance, and the int is ignored.
        return [button](TForm1 &w, int) { (w.*button)->click(); };
    };
    const auto run = [](void (TForm1::*action)()) {
        // Unlike press, this goes through command(): the action runs guarded against store errors,
        // and the focus is placed again afterwards.
        return [action](TForm1 &w, int) { w.command([&w, action] { (w.*action)(); }); };
    };
    QList<QKeySequence> marketKeys;
    // Ctrl+1 to Ctrl+9 in order, so the list holds nine sequences for the one market entry below.
    for (int digit = 1; digit <= 9; ++digit)
        marketKeys << QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit));
    return {
        {{QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)},
         QStringLiteral("Strg+N, Einfg"),
         QStringLiteral("neuer Eintrag"),
         press(&TForm1::btn_neuerEintrag)},
        {{QKeySequence(Qt::Key_F2)},
         QStringLiteral("F2"),
         QStringLiteral("Eintrag bearbeiten"),
         press(&TForm1::btn_edit)},
        {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
         QStringLiteral("Enter"),
         QStringLiteral("in der Liste: Eintrag bearbeiten; beim Verschieben: hierher"),
         run(&TForm1::listEnter),
         true},
        {{QKeySequence(Qt::Key_Delete)},
         QStringLiteral("Entf"),
         QStringLiteral("Eintrag löschen"),
         press(&TForm1::btn_delete)},
        {{QKeySequence(Qt::Key_Space)},
         QStringLiteral("Leertaste"),
         QStringLiteral("in der Liste: markieren oder Markierung aufheben"),
         [](TForm1 &w, int) { w.command([&w] { w.mark_unmark_Urgents(w.selectedRow()); }); },
         true},
        {{QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         QStringLiteral("Strg+Enter"),
         QStringLiteral("in der Liste: erledigt"),
         run(&TForm1::sgd_palistCellDblClick),
         true},
        {{QKeySequence(Qt::CTRL | Qt::Key_M)},
         QStringLiteral("Strg+M"),
         QStringLiteral("Markierungen bearbeiten"),
         press(&TForm1::btn_entmakieren)},
        {marketKeys, QStringLiteral("Strg+1 … Strg+9"), QStringLiteral("Markt 1 bis 9 wählen"),
         [](TForm1 &w, int index) {
             // The index is checked against the number of market buttons and against a cleared
             // slot (btn_beendenClick sets the slots to null before deleting them). With three
             // markets, a press that yields index 8 does nothing.
             if (index < w.marktButtons.size() && w.marktButtons[index])
                 w.marktButtons[index]->click();
         }},
        {{}, QStringLiteral("Strg+Z"), QStringLiteral("rückgängig"), {}},
        {{}, QStringLiteral("Strg+Y, Strg+Umschalt+Z"), QStringLiteral("wiederholen"), {}},
        {{QKeySequence(Qt::Key_Escape)},
         QStringLiteral("Esc"),
         QStringLiteral("schließen, Eingabe verwerfen, Verschieben abbrechen"),
         run(&TForm1::escapeKey)},
        {{QKeySequence(Qt::CTRL | Qt::Key_Q)},
         QStringLiteral("Strg+Q"),
         QStringLiteral("Programm beenden"),
         run(&TForm1::askQuit)},
        {{}, QStringLiteral("Tab, Umschalt+Tab"), QStringLiteral("nächstes, voriges Bedienelement"), {}},
        {{}, QStringLiteral("Leertaste, Enter"), QStringLiteral("drückt den Knopf mit dem Fokus"), {}},
    };
}

void TForm1::setUpKeyboard()
{
    bindKeys(*this, keyCommands(), sgd_palist);

    // The painted buttons, with their hints where the buttons have one.
    const std::pair<Clickable *, const char *> buttons[] = {
        {btn_deleteListe, "Liste löschen"},
        {btn_move, "Eintrag verschieben"},
        {btn_delete, "Eintrag löschen"},
        {btn_edit, "Eintrag bearbeiten"},
        {btn_neuerEintrag, "Neuer Eintrag"},
        {btn_entmakieren, "Markierte bearbeiten"},
        {btn_preiseentfernen, "alle Preise dieser Liste entfernen"},
        {btn_dringendeSort, "alphabetisch sortieren"},
        {btn_addPrice, "Freie Preiseingabe"},
        {btn_menu, "Menü"},
        {LED_Green, "Server aktiv – zur lokalen Datei wechseln"},
        {LED_red, "Lokale Datei aktiv – mit dem MySQL-Server verbinden"},
        {btn_eingabe_ok, "OK"},
    };
    // fromUtf8 because some names contain non-ASCII characters such as "ü" and "–".
    for (const auto &[button, name] : buttons)
        button->makeKeyboardButton(QString::fromUtf8(name));

    // The fields take their labels' current texts; a label changed later is not followed.
    ed_menge->setAccessibleName(lbl_menge->text());
    ed_artikel->setAccessibleName(lbl_artikel->text());
    ed_preis->setAccessibleName(lbl_preis->text());
    btn_left->setAccessibleName(QStringLiteral("Cursor nach links"));
    btn_right->setAccessibleName(QStringLiteral("Cursor nach rechts"));
    // The × commits as OK does; Tab passes it by, OK is enough.
    btn_eingabe_cancel->setAccessibleName(QStringLiteral("Übernehmen und schließen"));
    // Without TabFocus it also drops out of the chain that focusNextPrevChild builds.
    btn_eingabe_cancel->setFocusPolicy(Qt::NoFocus);
    // Menge → Artikel → Preis → OK, and round again (focusNextPrevChild).
    setTabOrder(ed_menge, ed_artikel);
    // Together with the line above and below, this gives the order Menge, Artikel, Preis, OK. The
    // wrap from OK back to Menge comes from the modulo in focusNextPrevChild.
    setTabOrder(ed_artikel, ed_preis);
    setTabOrder(ed_preis, btn_eingabe_ok);

    sgd_palist->setAccessibleName(QStringLiteral("Einkaufsliste"));
    ckb_markmode->setAccessibleName(ckb_markmode->text());
    btn_menuClose->setAccessibleName(QStringLiteral("Menü schließen"));
    SpeedButton1->setAccessibleName(QStringLiteral("Info schließen"));
    // TabFocus alone: Tab reaches it, a click does not give it the focus.
    SpeedButton1->setFocusPolicy(Qt::TabFocus);
    SpeedButton2->setAccessibleName(QStringLiteral("Markierungen schließen"));
    // The information may be longer than its panel: with the focus the arrow keys scroll it.
    VertScrollBox2->setFocusPolicy(Qt::TabFocus);
    VertScrollBox2->setAccessibleName(QStringLiteral("Information"));
    Rect_updates->setAccessibleName(Lbl_update->text());
}

// guarded catches the store errors, so placeFocus still runs after a failed action. Running the
// action first lets the focus follow panels that the action opened or closed.
void TForm1::command(const std::function<void()> &action)
{
    guarded(action);
    placeFocus();
}

void TForm1::placeFocus()
{
    // The focus stays where it is if it already lies inside a visible panel. Otherwise the entry
    // panel wins, then the first visible overlay in the order listed, then the grid.
    QWidget *focus = focusWidget();
    const QWidget *panels[] = {pnl_eingabe, Rect_menu, rect_info, Rect_markwork};
    for (const QWidget *panel : panels) {
        // A null focus skips every panel, so a form with no focus widget always gets one placed.
        if (focus && !panel->isHidden() && panel->isAncestorOf(focus))
            return; // the user works there
    }
    if (!pnl_eingabe->isHidden()) {
        ed_artikel->setFocus();
        return;
    }
    const std::pair<QWidget *, QWidget *> overlays[] = {
        {Rect_menu, btn_menuClose}, {rect_info, SpeedButton1}, {Rect_markwork, SpeedButton2}};
    for (const auto &[overlay, close] : overlays) {
        // Its close button first: the side menu's first entry ends the program unasked.
        if (!overlay->isHidden()) {
            close->setFocus();
            return;
        }
    }
    focusGrid();
}

void TForm1::focusGrid()
{
    sgd_palist->setFocus();
}

// Hides only the first visible one of menu, info and markings, in that order, so each Escape
// closes one panel. The entry panel is not among them.
bool TForm1::hideOneOverlay()
{
    for (QWidget *panel : {static_cast<QWidget *>(Rect_menu), static_cast<QWidget *>(rect_info),
                           static_cast<QWidget *>(Rect_markwork)}) {
        if (!panel->isHidden()) {
            panel->hide();
            return true;
        }
    }
    return false;
}

// Each call does one thing. With the menu open during a move, the first Escape hides the menu and
// the second cancels the move.
void TForm1::escapeKey()
{
    if (hideOneOverlay())
        return;
    if (!pnl_eingabe->isHidden())
        resetView(); // what was typed is dropped
    else if (Fstatus == TStatus::move)
        moveToggle(); // as the move button cancels it
    else if (Fstatus != TStatus::none)
        resetView();
}

void TForm1::askQuit()
{
    // No keeps an entry being typed; otherwise it resets the view as every No does.
    Confirm(
        QStringLiteral("Programm beenden?"), [this] { quitApplication(); },
        [this] {
            // If the entry panel is visible, the typed text stays; only a hidden panel leads to
            // resetView.
            if (pnl_eingabe->isHidden())
                resetView();
        });
}

void TForm1::listEnter()
{
    // With no status running, Enter edits through the button, enabled state included. In any other
    // status it acts as a click on the item cell of the selected row, for example to drop a moved
    // entry there.
    if (Fstatus == TStatus::none)
        btn_edit->click();
    else
        sgd_palistCellClick(PaListModel::col_artikel, selectedRow());
}

bool TForm1::focusNextPrevChild(bool next)
{
    QWidget *focus = focusWidget();
    // Keeps Tab inside the open panel that holds the focus. If the focus is outside every visible
    // panel, Qt's own order applies.
    for (QWidget *panel : {pnl_eingabe, static_cast<QWidget *>(Rect_menu),
                           static_cast<QWidget *>(rect_info), static_cast<QWidget *>(Rect_markwork)}) {
        if (!focus || panel->isHidden() || !panel->isAncestorOf(focus))
            continue;
        QList<QWidget *> chain;
        // Walks the window's whole focus chain once, collecting, in chain order, the panel's
        // descendants that take Tab, are enabled and are visible within the panel.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
                && w->isVisibleTo(panel))
                chain << w;
        }
        // If there is nothing to cycle through, the loop stops and Qt's default handling runs.
        if (chain.isEmpty())
            break;
        const qsizetype at = chain.indexOf(focus);
        // Example with the entry chain Menge, Artikel, Preis, OK: from OK (at 3), Tab gives
        // (3+1)%4 = 0, which is Menge. From Menge, Shift+Tab gives (0+3)%4 = 3, which is OK. A
        // focus widget missing from the chain goes to the first element.
        const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : chain.size() - 1)) % chain.size();
        QWidget *target = chain[to];
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Only the nearest scroll area between the target and the panel scrolls, so a field in the
        // longer information panel comes into view.
        for (QWidget *p = target->parentWidget(); p && p != panel; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(target);
                break;
            }
        }
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
