/*
 * Builds the parts of the overlay panels. PlacedColumn places each child at a fixed y and
 * stretches it to the column's width minus its side margins. verticalScrollArea wraps such a
 * column for vertical, touch-driven scrolling. panelScrollArea adds side margins that an event
 * filter narrows as the panel gets narrower. panelHeader, panelEntry and centredLabel make the
 * rounded title bar, the rounded clickable entries and the wrapping centred labels. Callers such
 * as buildMarkwork build the header, place the entries, and then hand the column to
 * panelScrollArea.
 */
#include "overlayparts.h"
#include "roundrect.h"
#include "touchscroll.h"
#include "widgetkit.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

PlacedColumn::PlacedColumn(const char *name)
{
    setObjectName(QString::fromUtf8(name));
}

void PlacedColumn::place(QWidget *child, int y, int height, int sideMargin)
{
    // Reparents the child and lays it out at once. Placing the same child twice keeps both
    // records, and the later one decides its geometry.
    child->setParent(this);
    m_places.push_back({child, y, height, sideMargin});
    arrange();
}

void PlacedColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void PlacedColumn::arrange()
{
    int bottom = 0;
    for (const Place &p : m_places) {
        // The width is the column's width less both side margins, never below 0.
        const int w = std::max(0, width() - 2 * p.sideMargin);
        // A height of 0 or less lets the child choose one for the given width through
        // heightForWidth.
        const int h = p.height > 0 ? p.height : std::max(0, p.child->heightForWidth(w));
        p.child->setGeometry(p.sideMargin, p.y, w, h);
        bottom = std::max(bottom, p.y + h);
    }
    // The minimum height is the lowest bottom plus 11, so the resizable scroll area scrolls
    // instead of squeezing the children. With entries at y 420 and 50 high it is 481.
    setMinimumHeight(bottom + 11);
}

QScrollArea *verticalScrollArea(const char *name, QWidget *content, QWidget *parent)
{
    auto *area = named<QScrollArea>(name, parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width, and each resize reaches PlacedColumn::resizeEvent
    // and so arrange.
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to its entries
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scrollByTouch(area);
    return area;
}

namespace {

// Keeps the entries of a panel 280 wide (the panel's design width less its margins of 50)
// while the panel is narrower than its design on a phone, down to margins of 10.
class SideMargins : public QObject
{
public:
    SideMargins(QWidget *panel, QVBoxLayout *margins)
        : QObject(panel)
        , m_margins(margins)
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // Side margin examples: a width of 380 gives 50, 330 gives 25, and 290 gives 5, which
            // is raised to 10.
            const int side
                = std::clamp((static_cast<QWidget *>(watched)->width() - 280) / 2, 10, 50);
            m_margins->setContentsMargins(side, 0, side, 12);
        }
        // Returns false, so the resize still reaches the panel itself.
        return false;
    }

private:
    QVBoxLayout *m_margins;
};

} // namespace

QScrollArea *panelScrollArea(const char *name, QWidget *content, QVBoxLayout *column)
{
    QScrollArea *area = verticalScrollArea(name, content, column->parentWidget());
    auto *margins = new QVBoxLayout;
    margins->setContentsMargins(50, 0, 50, 12);
    margins->addWidget(area);
    column->addLayout(margins, 1);
    // Parented to the panel, so the filter is deleted with it.
    new SideMargins(column->parentWidget(), margins);
    return area;
}

RoundRect *panelHeader(const char *name, QVBoxLayout *column, QLabel *title, QToolButton *close)
{
    auto *header = named<RoundRect>(name, column->parentWidget());
    header->setFixedHeight(50);
    header->setRadius(25);
    header->setFill(QColor(0xF5, 0xF5, 0xF5)); // whitesmoke
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 12, 0);
    title->setParent(header);
    // Title and close button share cell 0,0; the close button sits at the right over the title.
    grid->addWidget(title, 0, 0); // fills the bar; its text is centred
    close->setParent(header);
    grid->addWidget(close, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(header);
    return header;
}

RoundRect *panelEntry(const char *name, const char *labelName, const QString &text, QRgb fill,
                      QLabel *&label)
{
    // Created without a parent; the caller gives it one, for example through PlacedColumn::place.
    auto *rect = named<RoundRect>(name);
    rect->setRadius(25);
    rect->setFill(QColor::fromRgba(fill));
    rect->setStroke(QColor(0xb4, 0xc4, 0xc8), 1);
    rect->setCursor(Qt::PointingHandCursor);
    rect->makeKeyboardButton(text);
    label = rect->label();
    label->setObjectName(QString::fromUtf8(labelName));
    label->setFont(pixelFont(18));
    // A disabled entry is greyed, its text as its fill.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: black; } QLabel:disabled { color: #8c8c8c; }"));
    label->setText(text);
    return rect;
}

QLabel *centredLabel(const char *name, const QString &text, int pixelSize)
{
    auto *label = named<QLabel>(name, text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setFont(pixelFont(pixelSize));
    return label;
}
