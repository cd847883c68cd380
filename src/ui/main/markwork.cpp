// The marked-items menu: a panel over the list with six commands on marks and marked
// entries and one that shares the list, and those commands.
#include "TForm1.h"
#include "listtext.h"
#include "overlayparts.h"
#include "roundrect.h"
#include "textutil.h"

#include "widgetkit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The header comes first, then seven entries placed at fixed heights in a PlacedColumn, and then
// the scroll area that holds them.
void TForm1::buildMarkwork()
{
    auto *column = new QVBoxLayout(Rect_markwork);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Label1 = centredLabel("Label1", QStringLiteral("Markierungen bearbeiten"), 18);
    SpeedButton2 = closeButton("SpeedButton2", nullptr);
    Rectangle2 = panelHeader("Rectangle2", column, Label1, SpeedButton2);
    auto *content = new PlacedColumn("ScrollBox2Content");

    // rect and label are references to the form's own member pointers, so the loop fills those
    // members directly.
    struct Entry
    {
        RoundRect *&rect;
        QLabel *&label;
        const char *rectName, *labelName;
        const char *text;
        int y;
        void (TForm1::*handler)();
    };
    // Entries are 50 high and start at y 25, with steps of 64 to 69 between them. PlacedColumn
    // then sets the scroll height from the last one: 420 + 50 + 11.
    const Entry entries[] = {
        {Rect_MarkierteinMarktverschieben, Llb_MarkierteinMarktverschieben,
         "Rect_MarkierteinMarktverschieben", "Llb_MarkierteinMarktverschieben",
         "Markierte in Markt verschieben", 25, &TForm1::Rect_MarkierteinMarktverschiebenClick},
        {Rec_markierteloeschen, Llb_markierteloeschen, "Rec_markiertelöschen",
         "Llb_markiertelöschen", "Markierte löschen", 91, &TForm1::Rec_markierteloeschenClick},
        {Rect_alleMarkierungenloeschen, lbl_alleMarkierungenloeschen,
         "Rect_alleMarkierungenlöschen", "lbl_alleMarkierungenlöschen", "alle Markierungen löschen",
         160, &TForm1::Rect_alleMarkierungenloeschenClick},
        {Rect_allemarkieren, lbl_allemarkieren, "Rect_allemarkieren", "lbl_allemarkieren",
         "alle markieren", 224, &TForm1::Rect_allemarkierenClick},
        {Rect_setMarksToTop, Llbl_setMarksToTop, "Rect_setMarksToTop", "Llbl_setMarksToTop",
         "alle markierte nach oben in Liste", 290, &TForm1::Rect_setMarksToTopClick},
        {Rect_Listredo, lbl_listRedo, "Rect_Listredo", "lbl_listRedo", "Liste wiederherstellen",
         354, &TForm1::Rect_ListredoClick},
        {Rect_ListeTeilen, lbl_listeTeilen, "Rect_ListeTeilen", "lbl_listeTeilen", "Liste teilen",
         420, &TForm1::Rect_ListeTeilenClick},
    };
    for (const Entry &e : entries) {
        // panelEntry also stores the entry's label through the label reference.
        e.rect
            = panelEntry(e.rectName, e.labelName, QString::fromUtf8(e.text), 0xFFFFFFFF, e.label);
        content->place(e.rect, e.y, 50, 0);
        // The pointer-to-member is copied into the lambda because e refers into an array that ends
        // with this function.
        const auto handler = e.handler;
        connect(e.rect, &RoundRect::clicked, this,
                [this, handler] { command([this, handler] { (this->*handler)(); }); });
    }
    ScrollBox2 = panelScrollArea("ScrollBox2", content, column);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { command([this] { SpeedButton2Click(); }); });
}

void TForm1::btn_entmakierenClick()
{
    if (Rect_markwork->isVisible()) {
        Rect_markwork->hide();
    } else {
        Rect_markwork->show();
        Rect_markwork->raise();
    }
}

void TForm1::SpeedButton2Click()
{
    Rect_markwork->hide();
}

void TForm1::Rect_MarkierteinMarktverschiebenClick()
{
    // origin must be set before the move mode starts: Setstatus clears origin only for none, so
    // askMoveArtikel still sees "markwork" after the next market button click.
    origin = QStringLiteral("markwork");
    Rect_markwork->hide();
    Setstatus(TStatus::move);
}

void TForm1::markierteVerschieben()
{
    // Mark mode is switched off as the marked entries leave.
    origin.clear();
    ckb_markmode->setChecked(false);
    // The move is over whatever the store answers; the one statement changes all marked
    // entries (of every market) or none.
    Setstatus(TStatus::none);
    const SeenList seen = seenList();
    shoppingList.moveMarked(neuer_markt, &seen);
    ShowDatas();
}

void TForm1::Rec_markierteloeschenClick()
{
    Confirm(
        QStringLiteral("Alle Markierten löschen?"), [this] { markierteLoeschen(); },
        [this] { resetView(); });
}

void TForm1::markierteLoeschen()
{
    const SeenList seen = seenList();
    shoppingList.deleteMarked(selectedMarkt, &seen);
    ShowDatas();
}

void TForm1::Rect_alleMarkierungenloeschenClick()
{
    Rect_markwork->hide();
    Confirm(
        QStringLiteral("Alle Markierungen aufheben?"), [this] { markierungenAufheben(); },
        [this] { resetView(); });
}

void TForm1::markierungenAufheben()
{
    // Lets the question's dialog disappear first, without handling user input in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    alleEntmarkieren();
    // Choosing the market again re-reads its list; without its button the grid keeps
    // the old marks until the next re-read.
    for (qsizetype i = 0; i < marktButtons.size(); ++i) {
        // Uses the same label match as ShowDatas. When no button matches, the grid is not read
        // again.
        if (marktButtons[i] && marktLabels[i] && marktLabels[i]->text() == selectedMarkt) {
            btn_makt_click(marktButtons[i]);
            return;
        }
    }
}

void TForm1::Rect_allemarkierenClick()
{
    Rect_markwork->hide();
    Confirm(
        QStringLiteral("Alle markieren?"), [this] { alleMarkieren(); }, [this] { resetView(); });
}

void TForm1::alleMarkieren()
{
    shoppingList.markAll(selectedMarkt);
    ShowDatas();
}

void TForm1::Rect_setMarksToTopClick()
{
    Rect_markwork->hide();
    ckb_markmode->setChecked(false);
    // Goes through dringendeSort, so the user is asked before the marked entries are sorted to the
    // top.
    dringendeSort();
}

void TForm1::Rect_ListredoClick()
{
    // Runs without a question and reads the list again straight away.
    shoppingList.restoreDone(selectedMarkt);
    ShowDatas();
}

void TForm1::Rect_ListeTeilenClick()
{
    Rect_markwork->hide();
    if (trimBlanks(selectedMarkt).isEmpty()) {
        dialogs.message(QStringLiteral("Bitte zuerst einen Markt wählen."));
        return;
    }
    // Read afresh, so that the text holds what the store holds, whatever the grid shows.
    const QString text = listAsText(selectedMarkt, shoppingList.read(selectedMarkt), pricesShown());
    QGuiApplication::clipboard()->setText(text);
    lbl_info->setText(QStringLiteral("Liste in die Zwischenablage kopiert"));
}
