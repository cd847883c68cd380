// Binds the window's controls to their handlers. Every handler runs as a command: guarded (a
// store error ends the action and its text is shown), and the focus goes on to where the next
// key belongs.
#include "TForm1.h"
#include "glyphbutton.h"
#include "roundrect.h"
#include "widgetkit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Filters what is typed into the price field: a "," becomes ".", only digits, "-" and
// "." pass; Enter commits the panel.
class PriceKeyFilter : public QObject
{
public:
    PriceKeyFilter(QLineEdit *edit, std::function<void()> commit)
        : QObject(edit)
        , m_commit(std::move(commit))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_commit();
            return true;
        }
        const QString text = key->text();
        if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QChar c = text.at(0);
        if (c.unicode() < 0x20)
            return false;
        auto *edit = static_cast<QLineEdit *>(watched);
        if (c == u',') {
            edit->insert(QStringLiteral("."));
            return true;
        }
        const bool allowed = c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
        return !allowed;
    }

private:
    std::function<void()> m_commit;
};

} // namespace

void TForm1::connectSignals()
{
    const auto on = [this](auto *sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { command([this, handler] { (this->*handler)(); }); });
    };

    // modes
    on(btn_neuerEintrag, &GlyphButton::clicked, &TForm1::neuerEintrag);
    on(btn_edit, &GlyphButton::clicked, &TForm1::editToggle);
    on(btn_delete, &GlyphButton::clicked, &TForm1::action_Delete);
    on(btn_move, &GlyphButton::clicked, &TForm1::moveToggle);
    // A switch, not a command: the focus stays on it, so a second Space does not mark a row.
    connect(ckb_markmode, &QCheckBox::toggled, this,
            [this] { guarded([this] { ckb_markmodeChange(); }); });

    // item entry
    on(btn_eingabe_ok, &GlyphButton::clicked, &TForm1::btn_eingabe_okClick);
    on(btn_eingabe_cancel, &QToolButton::clicked, &TForm1::btn_eingabe_okClick);
    on(ed_menge, &QLineEdit::returnPressed, &TForm1::btn_eingabe_okClick);
    on(ed_artikel, &QLineEdit::returnPressed, &TForm1::btn_eingabe_okClick);
    ed_preis->installEventFilter(
        new PriceKeyFilter(ed_preis, [this] { command([this] { btn_eingabe_okClick(); }); }));
    on(btn_left, &QToolButton::clicked, &TForm1::btn_leftClick);
    on(btn_right, &QToolButton::clicked, &TForm1::btn_rightClick);

    // grid cell actions
    connect(sgd_palist, &QTableView::clicked, this, [this](const QModelIndex &index) {
        command([this, index] { sgd_palistCellClick(index.column(), index.row()); });
    });
    on(sgd_palist, &QTableView::doubleClicked, &TForm1::sgd_palistCellDblClick);

    // list commands
    on(btn_deleteListe, &GlyphButton::clicked, &TForm1::btn_deleteListeClick);
    on(btn_preiseentfernen, &GlyphButton::clicked, &TForm1::btn_preiseentfernenClick);
    on(btn_dringendeSort, &GlyphButton::clicked, &TForm1::btn_dringendeSortClick);
    on(btn_addPrice, &GlyphButton::clicked, &TForm1::btn_addPriceClick);

    // marked-items menu
    buildMarkwork();
    on(btn_entmakieren, &GlyphButton::clicked, &TForm1::btn_entmakierenClick);

    // side menu and server link
    buildSideMenu();
    buildInfoPanel();
    on(btn_menu, &GlyphButton::clicked, &TForm1::btn_menuClick);
    on(btn_menuClose, &QToolButton::clicked, &TForm1::btn_menuCloseClick);
    on(btn_beenden, &RoundRect::clicked, &TForm1::btn_beendenClick);
    on(btn_maerkte, &RoundRect::clicked, &TForm1::btn_maerkteClick);
    on(btn_DatenVonPCaufHandy, &RoundRect::clicked, &TForm1::btn_DatenVonPCaufHandyClick);
    on(btn_DatenVonHandyAufPC, &RoundRect::clicked, &TForm1::btn_DatenVonHandyAufPCClick);
    on(btn_mySqlEinstellungen, &RoundRect::clicked, &TForm1::btn_mySqlEinstellungenClick);
    on(btn_info, &RoundRect::clicked, &TForm1::btn_infoClick);
    on(btn_sicherungen, &RoundRect::clicked, &TForm1::btn_sicherungenClick);
    on(btn_exportImport, &RoundRect::clicked, &TForm1::btn_exportImportClick);
    on(SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
    on(Rect_updates, &RoundRect::clicked, &TForm1::Rect_updatesClick);
    on(LED_Green, &RoundRect::clicked, &TForm1::LED_GreenClick);
    on(LED_red, &RoundRect::clicked, &TForm1::LED_redClick);

    // undo and redo (they run guarded themselves)
    undoRedoShortcuts(
        this,
        [this] {
            undoLast();
            placeFocus();
        },
        [this] {
            redoLast();
            placeFocus();
        });
    connect(btn_rueckgaengig, &QPushButton::clicked, this, [this] {
        undoLast();
        placeFocus(); // the bar and its button are gone
    });
    connect(undoBarTimer, &QTimer::timeout, this, &TForm1::hideUndoBar);
    // A step of the history never reaches another store or replaced data.
    connect(this, &TForm1::storeChanged, this, &TForm1::hideUndoBar);

    setUpKeyboard();
}
