// The marked-items menu: a panel over the list with six commands on marks and marked
// entries, and those commands.
#include "TForm1.h"
#include "globals.h"
#include "roundrect.h"
#include "textutil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The scroll area's content: the entries keep their heights and places from the top and
// stretch across the whole width.
class EntryColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QWidget *entry : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            entry->resize(width(), entry->height());
    }
};

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

} // namespace

void TForm1::buildMarkwork()
{
    auto *column = new QVBoxLayout(Rect_markwork);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Rectangle2 = new RoundRect(Rect_markwork);
    Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    Rectangle2->setFixedHeight(50);
    Rectangle2->setRadius(25);
    Rectangle2->setFill(QColor(0xF5, 0xF5, 0xF5)); // whitesmoke
    auto *header = new QGridLayout(Rectangle2);
    header->setContentsMargins(0, 0, 12, 0);
    Label1 = new QLabel(QStringLiteral("Markierungen bearbeiten"), Rectangle2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(pixelFont(18));
    header->addWidget(Label1, 0, 0);
    SpeedButton2 = new QToolButton(Rectangle2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setFixedSize(32, 30);
    SpeedButton2->setText(QStringLiteral("✕"));
    SpeedButton2->setFont(pixelFont(16));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    header->addWidget(SpeedButton2, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(Rectangle2);

    ScrollBox2 = new QScrollArea(Rect_markwork);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setFrameShape(QFrame::NoFrame);
    ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox2->setWidgetResizable(true);
    ScrollBox2->setStyleSheet(QStringLiteral("QScrollArea, #ScrollBox2Content { background: "
                                             "transparent; }"));
    auto *content = new EntryColumn;
    content->setObjectName(QStringLiteral("ScrollBox2Content"));
    auto *margins = new QVBoxLayout;
    margins->setContentsMargins(50, 0, 50, 0);
    margins->addWidget(ScrollBox2);
    column->addLayout(margins, 1);

    struct Entry
    {
        RoundRect *&rect;
        QLabel *&label;
        const char *rectName, *labelName;
        const char *text;
        int y;
        void (TForm1::*handler)();
    };
    const Entry entries[] = {
        {Rect_MarkierteinMarktverschieben, Llb_MarkierteinMarktverschieben,
         "Rect_MarkierteinMarktverschieben", "Llb_MarkierteinMarktverschieben",
         "Markierte in Markt verschieben", 25, &TForm1::Rect_MarkierteinMarktverschiebenClick},
        {Rec_markiertelöschen, Llb_markiertelöschen, "Rec_markiertelöschen", "Llb_markiertelöschen",
         "Markierte löschen", 91, &TForm1::Rec_markiertelöschenClick},
        {Rect_alleMarkierungenlöschen, lbl_alleMarkierungenlöschen, "Rect_alleMarkierungenlöschen",
         "lbl_alleMarkierungenlöschen", "alle Markierungen löschen", 160,
         &TForm1::Rect_alleMarkierungenlöschenClick},
        {Rect_allemarkieren, lbl_allemarkieren, "Rect_allemarkieren", "lbl_allemarkieren",
         "alle markieren", 224, &TForm1::Rect_allemarkierenClick},
        {Rect_setMarksToTop, Llbl_setMarksToTop, "Rect_setMarksToTop", "Llbl_setMarksToTop",
         "alle markierte nach oben in Liste", 290, &TForm1::Rect_setMarksToTopClick},
        {Rect_Listredo, lbl_listRedo, "Rect_Listredo", "lbl_listRedo", "Liste wiederherstellen",
         354, &TForm1::Rect_ListredoClick},
    };
    for (const Entry &e : entries) {
        e.rect = new RoundRect(content);
        e.rect->setObjectName(QString::fromUtf8(e.rectName));
        e.rect->setGeometry(0, e.y, 280, 50);
        e.rect->setRadius(25);
        e.rect->setFill(Qt::white);
        e.rect->setStroke(QColor(0xb4, 0xc8, 0xcc), 1);
        e.rect->setCursor(Qt::PointingHandCursor);
        e.label = e.rect->label();
        e.label->setObjectName(QString::fromUtf8(e.labelName));
        e.label->setFont(pixelFont(18));
        e.label->setStyleSheet(QStringLiteral("color: black;"));
        e.label->setText(QString::fromUtf8(e.text));
        const auto handler = e.handler;
        connect(e.rect, &RoundRect::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
    content->setMinimumHeight(354 + 50 + 25);
    ScrollBox2->setWidget(content);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton2Click(); }); });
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
    origin = QStringLiteral("markwork");
    Rect_markwork->hide();
    Setstatus(TStatus::move);
}

void TForm1::markierteVerschieben()
{
    origin.clear();
    ckb_markmode->setChecked(false);
    // The move is over whatever the store answers; the one statement changes all marked
    // entries (of every market) or none.
    Setstatus(TStatus::none);
    execSQL(QStringLiteral("update ") + tabListe + " set markt = " + quoteSQL(neuer_markt)
            + ", urgent=0 where urgent=1");
    ShowDatas();
}

void TForm1::Rec_markiertelöschenClick()
{
    Confirm(
        QStringLiteral("Alle Markierten löschen?"), [this] { markierteLoeschen(); },
        [this] { resetView(); });
}

void TForm1::markierteLoeschen()
{
    execSQL(QStringLiteral("delete from ") + tabListe + " where markt=" + quoteSQL(selectedMarkt)
            + " and urgent=1");
    ShowDatas();
}

void TForm1::Rect_alleMarkierungenlöschenClick()
{
    Rect_markwork->hide();
    Confirm(
        QStringLiteral("Alle Markierungen aufheben?"), [this] { markierungenAufheben(); },
        [this] { resetView(); });
}

void TForm1::markierungenAufheben()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    alleEntmarkieren();
    // Choosing the market again re-reads its list; without its button the grid keeps
    // the old marks until the next re-read.
    for (qsizetype i = 0; i < marktButtons.size(); ++i) {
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
    execSQL(QStringLiteral("update ") + tabListe
            + " set urgent=1 where markt=" + quoteSQL(selectedMarkt));
    ShowDatas();
}

void TForm1::Rect_setMarksToTopClick()
{
    Rect_markwork->hide();
    ckb_markmode->setChecked(false);
    dringendeSort();
}

void TForm1::Rect_ListredoClick()
{
    execSQL(QStringLiteral("update ") + tabListe
            + " set isDone=0 where markt=" + quoteSQL(selectedMarkt));
    ShowDatas();
}
