// Choosing a colour of the scheme in two clicks: a sample, then an entry of the colour
// list, which paints the sample and saves all settings.
#include "Tfrm_settings.h"
#include "colorlistbox.h"
#include "glyphbutton.h"
#include "roundrect.h"

#include <QLabel>

namespace {

constexpr quint32 black = 0xFF000000;
constexpr quint32 white = 0xFFFFFFFF;

void setTextColor(QLabel *label, quint32 argb)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(argb));
    label->setPalette(palette);
}

} // namespace

void Tfrm_settings::setSampleColor(RoundRect *sample, quint32 argb)
{
    sample->setFill(QColor::fromRgba(argb));
    // Samples 2 and 4 show their text in the colour of samples 3 and 5, as the list will.
    switch (tagOf(sample)) {
    case 3:
        setTextColor(Lbl_focusBar, argb);
        break;
    case 5:
        setTextColor(lbl_header, argb);
        // The sample's own name stays readable on a black fill.
        setTextColor(lbl_headerSchriftfarbe, argb == black ? white : black);
        break;
    default:
        break;
    }
}

void Tfrm_settings::Rect_cellbackgroundClick(QObject *Sender)
{
    selectColorRect(Sender);
}

void Tfrm_settings::selectColorRect(QObject *Sender)
{
    gly_save->setImageIndex(4);
    auto *sample = qobject_cast<RoundRect *>(Sender);
    if (!sample || tagOf(sample) == 0)
        return;
    ColorListBox1->setFixedWidth(150);
    ColorListBox1->show();
    color_rectangle = sample;
    resetColorRects();
    // Drawn in the highlight colour, so that the choice shows on a black sample too.
    color_rectangle->setStroke(palette().color(QPalette::Highlight), 3);
    // A colour without a name leaves the list where it was.
    ColorListBox1->setColor(color_rectangle->fill().rgba());
    // Centred, so the neighbouring colours are in view too. (A click in the list must
    // not scroll it: the entry under the mouse would change between press and release.)
    if (QListWidgetItem *current = ColorListBox1->currentItem())
        ColorListBox1->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

void Tfrm_settings::applyColor()
{
    if (!color_rectangle)
        return;
    RoundRect *sample = color_rectangle;
    setSampleColor(sample, ColorListBox1->color());
    sample->setStroke(Qt::black, 1);
    // Shows the new colour at once: saving may wait for the server.
    sample->repaint();
    color_rectangle = nullptr;
    saveSettings();
}

void Tfrm_settings::ColorListBox1Change()
{
    if (QListWidgetItem *current = ColorListBox1->currentItem())
        ColorListBox1->scrollToItem(current);
}

void Tfrm_settings::ColorListBox1Click()
{
    applyColor();
}

void Tfrm_settings::VertScrollBox1Click()
{
    resetColorRects();
    color_rectangle = nullptr;
    ColorListBox1->hide();
}
