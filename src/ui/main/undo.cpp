// Taking back the last command and doing it again (Strg+Z, Strg+Y), and the bar at the
// bottom of the list that offers to take back a command that removed or moved entries.
#include "TForm1.h"
#include "elidinglabel.h"

#include "widgetkit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

const Market *findName(const std::vector<Market> &list, const QString &name)
{
    const auto it
        = std::find_if(list.begin(), list.end(), [&](const Market &m) { return m.name == name; });
    return it == list.end() ? nullptr : &*it;
}

const Market *findNr(const std::vector<Market> &list, qlonglong nr)
{
    const auto it
        = std::find_if(list.begin(), list.end(), [&](const Market &m) { return m.nr == nr; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

void TForm1::buildUndoBar()
{
    // A dark bar with white text reads on every colour scheme of the list.
    rect_undo = named<QFrame>("rect_undo", rect_sgd_palist);
    rect_undo->setStyleSheet(QStringLiteral(
        "#rect_undo { background: rgba(38, 38, 38, 235); border-radius: 8px; }"
        "#rect_undo QLabel { color: white; background: transparent; }"
        "#rect_undo QPushButton { color: #8fd0ff; background: transparent; border: 1px solid"
        " transparent; border-radius: 4px; padding: 6px 10px; }"
        "#rect_undo QPushButton:hover { text-decoration: underline; }"
        "#rect_undo QPushButton:focus { border-color: #8fd0ff; }"));
    auto *row = new QHBoxLayout(rect_undo);
    row->setContentsMargins(14, 6, 8, 6);
    row->setSpacing(6);
    // In a narrow list the text gives way, never the button.
    lbl_undo = named<ElidingLabel>("lbl_undo", rect_undo);
    lbl_undo->setFont(pixelFont(16));
    auto *dot = named<QLabel>("lbl_undoDot", QStringLiteral("·"), rect_undo);
    dot->setFont(pixelFont(16, true));
    btn_rueckgaengig
        = named<QPushButton>("btn_rückgängig", QStringLiteral("Rückgängig"), rect_undo);
    btn_rueckgaengig->setFont(pixelFont(16, true));
    btn_rueckgaengig->setFlat(true);
    btn_rueckgaengig->setCursor(Qt::PointingHandCursor);
    btn_rueckgaengig->setToolTip(QStringLiteral("Rückgängig (Strg+Z)"));
    btn_rueckgaengig->setAccessibleName(QStringLiteral("Rückgängig"));
    row->addWidget(lbl_undo, 1);
    row->addWidget(dot);
    row->addWidget(btn_rueckgaengig);
    rect_undo->hide();

    undoBarTimer = new QTimer(this);
    undoBarTimer->setObjectName(QStringLiteral("undoBarTimer"));
    undoBarTimer->setSingleShot(true);
    undoBarTimer->setInterval(undoBarMs);
    rect_sgd_palist->installEventFilter(this);
}

void TForm1::placeUndoBar()
{
    // Centred over the bottom edge of the list and never wider than it; the list area
    // clips it, so it never reaches the entry panel above.
    constexpr int margin = 8;
    const QSize hint = rect_undo->sizeHint();
    const int width = std::max(0, std::min(hint.width(), rect_sgd_palist->width() - 2 * margin));
    rect_undo->setGeometry((rect_sgd_palist->width() - width) / 2,
                           rect_sgd_palist->height() - hint.height() - margin, width,
                           hint.height());
}

void TForm1::showUndoBar(const QString &text)
{
    lbl_undo->setText(text);
    lbl_undo->setToolTip(text);
    btn_rueckgaengig->setAccessibleDescription(text);
    placeUndoBar();
    rect_undo->show();
    rect_undo->raise();
    undoBarTimer->start();
}

void TForm1::hideUndoBar()
{
    undoBarTimer->stop();
    rect_undo->hide();
}

void TForm1::commandEnded()
{
    const UndoHistory &history = store.history;
    if (history.serial() != m_commandSerial) {
        if (history.canUndo() && history.last().removedOrMoved)
            showUndoBar(history.last().text);
        else
            hideUndoBar();
    }
    // Its button would do nothing now.
    if (undoWaits())
        hideUndoBar();
}

bool TForm1::undoWaits() const
{
    return Fstatus != TStatus::none || !pnl_eingabe->isHidden();
}

void TForm1::undoLast()
{
    runHistoryStep(true);
}

void TForm1::redoLast()
{
    runHistoryStep(false);
}

void TForm1::runHistoryStep(bool undo)
{
    UndoHistory &history = store.history;
    if (undoWaits() || !(undo ? history.canUndo() : history.canRedo()))
        return;
    hideUndoBar();
    guarded([&] {
        const std::vector<Market> marketsBefore = markets.all();
        if (undo)
            history.undo(store);
        else
            history.redo(store);
        showAfterHistoryStep(marketsBefore);
    });
}

void TForm1::showAfterHistoryStep(const std::vector<Market> &marketsBefore)
{
    ShowMarktButtons();
    if (!selectedMarkt.isEmpty()) {
        const std::vector<Market> now = markets.all();
        if (!findName(now, selectedMarkt)) {
            // The chosen market was renamed back or forth: the window follows it, or new
            // entries would go to a market that no longer exists. A market that is gone is
            // no longer chosen.
            const Market *was = findName(marketsBefore, selectedMarkt);
            const Market *same = was ? findNr(now, was->nr) : nullptr;
            selectedMarkt = same && !findName(marketsBefore, same->name) ? same->name : QString();
        }
    }
    Setstatus(TStatus::none);
    // Without a chosen market the window shows no list, and no total either.
    if (selectedMarkt.isEmpty())
        clear_sgd_palist();
    else
        ShowDatas();
    Q_EMIT storeChanged();
}
