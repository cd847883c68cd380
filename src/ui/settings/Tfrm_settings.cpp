// Builds the settings screen, top to bottom: header bar, server block, switches and row
// height, colour area with the samples and the list of named colours; and lays it out.
#include "Tfrm_settings.h"
#include "TForm1.h"
#include "colorlistbox.h"
#include "glyphbutton.h"
#include "popupcombobox.h"
#include "roundrect.h"
#include "switchbox.h"
#include "touchscroll.h"

#include "widgetkit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Takes a colour written as 0xAARRGGBB, with alpha in the top byte.
QColor argbColor(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// A plain block with a solid background.
QWidget *filledBlock(const char *name, QWidget *parent, quint32 argb, int height)
{
    auto *block = named<QWidget>(name, parent);
    // Without auto-fill, the palette's Window colour would not be painted behind the block's
    // children.
    block->setAutoFillBackground(true);
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, argbColor(argb));
    block->setPalette(palette);
    block->setFixedHeight(height);
    return block;
}

constexpr quint32 lightBlue = 0xFFADD8E6;
constexpr quint32 honeydew = 0xFFF0FFF0;
constexpr quint32 lightGreen = 0xFF90EE90;
constexpr quint32 crimson = 0xFFDC143C;

// Left edge of the edit frames; the labels span x 10 to 110 before them.
constexpr int editLeft = 125;
constexpr int editRowTop = 40;
// Each row is 33 pixels high with 11 between, so the fifth row starts at 40 + 4 × 44 = 216 and
// ends at 249, inside the block's 265.
constexpr int editRowPitch = 44;
// Samples sit 5 pixels in from the column's left; sampleWidth is the most they take, see
// colorSampleWidth.
constexpr int sampleLeft = 5;
constexpr int sampleWidth = 210;
constexpr int sampleHeight = 50;

} // namespace

Tfrm_settings::Tfrm_settings(TForm1 *owner)
    : QWidget(owner, Qt::Window)
    , m_main(owner)
{
    setObjectName(QStringLiteral("frm_settings"));
    // Closing therefore also deletes the window, so each opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame without the system's buttons: the header bar has its own close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Einstellungen"));
    // Controls must exist before connectSignals wires them; FormCreate runs after the connections,
    // so any value it puts into a control already reaches that control's handler.
    buildWindow();
    connectSignals();
    FormCreate();
    // It lies over the main window, which takes the work area's width and height.
    followWorkArea(this, TForm1::designWidth);
}

void Tfrm_settings::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // On a screen lower or narrower than the screen's content, the content scrolls: the
    // window never grows past the screen.
    scr_settings = named<QScrollArea>("scr_settings", this);
    scr_settings->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size and scrolls only when its layout needs more room
    // than the viewport gives.
    scr_settings->setWidgetResizable(true);
    scr_settings->setFocusPolicy(Qt::NoFocus); // Tab goes to the controls in it
    // Layout1 gets no parent here: setWidget reparents it into the scroll area, which then owns
    // it.
    Layout1 = named<QWidget>("Layout1");
    scr_settings->setWidget(Layout1);
    scrollByTouch(scr_settings);
    outer->addWidget(scr_settings);

    // The four blocks stack with no gaps; only the colour area takes extra height, by its stretch
    // factor.
    auto *column = new QVBoxLayout(Layout1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);
    buildServerBlock(column);
    buildSwitchBlock(column);
    buildColorArea(column);
    // The content's width is known for sure only once the scroll bar is shown or hidden.
    scr_settings->viewport()->installEventFilter(this);
}

void Tfrm_settings::buildHeader(QVBoxLayout *column)
{
    Rect_top = named<RoundRect>("Rect_top", Layout1);
    Rect_top->setFixedHeight(50);
    Rect_top->setFill(argbColor(lightBlue));
    auto *row = new QHBoxLayout(Rect_top);
    row->setContentsMargins(8, 2, 5, 2);
    row->setSpacing(0);

    btn_save = named<QToolButton>("btn_save", Rect_top);
    btn_save->setFixedSize(46, 46);
    btn_save->setAutoRaise(true);
    btn_save->setFocusPolicy(Qt::TabFocus);
    btn_save->setToolTip(QStringLiteral("Speichern"));
    btn_save->setAccessibleName(btn_save->toolTip());
    btn_save->setCursor(Qt::PointingHandCursor);
    gly_save = named<GlyphButton>("gly_save", 4, btn_save);
    gly_save->setGeometry(3, 3, 40, 40);
    // Clicks pass through the glyph to btn_save underneath, which is the control that is
    // connected.
    gly_save->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(btn_save);
    // Puts the defaults button 80 pixels from the bar's left edge: 8 margin + 46 button + 26
    // space.
    row->addSpacing(80 - 8 - 46);

    Rect_defaults = named<RoundRect>("Rect_defaults", Rect_top);
    Rect_defaults->setFixedSize(177, 32);
    Rect_defaults->setRadius(13);
    Rect_defaults->setFill(argbColor(lightGreen));
    Rect_defaults->setStroke(QColor(0x5a, 0x9a, 0x5a), 1);
    Rect_defaults->setCursor(Qt::PointingHandCursor);
    Rect_defaults->setText(QStringLiteral("Voreinstellungen"));
    Rect_defaults->makeKeyboardButton(Rect_defaults->text());
    lbl_defaults = Rect_defaults->label();
    lbl_defaults->setObjectName(QStringLiteral("lbl_defaults"));
    lbl_defaults->setFont(pixelFont(16));
    row->addWidget(Rect_defaults, 0, Qt::AlignVCenter);
    // The stretch pushes the close button to the right end of the bar.
    row->addStretch(1);

    btn_close = closeButton("btn_close", Rect_top, 20);
    row->addWidget(btn_close, 0, Qt::AlignVCenter);

    column->addWidget(Rect_top);
}

void Tfrm_settings::buildServerBlock(QVBoxLayout *column)
{
    // Fixed at 265 pixels so the title and the five edit rows fit.
    rect_mysqlSettings = filledBlock("rect_mysqlSettings", Layout1, honeydew, 265);
    lbl_MySqlEinstellungen = named<QLabel>(
        "lbl_MySqlEinstellungen", QStringLiteral("MySql-Einstellungen"), rect_mysqlSettings);
    lbl_MySqlEinstellungen->setFont(pixelFont(20, true));
    lbl_MySqlEinstellungen->setAlignment(Qt::AlignCenter);
    // Its width is set again to the content's width by arrangeControls.
    lbl_MySqlEinstellungen->setGeometry(0, 4, 400, 32);

    struct Row
    {
        const char *frame, *edit, *label;
        const char *caption;
        int maxLength;
        // References into the members, so the loop below fills the frame and edit members
        // directly.
        QWidget *&frameRef;
        QLineEdit *&editRef;
    };
    // Each row gives the object names, the caption, the maximum length in characters, then the
    // members to fill; the row order is also the top-to-bottom and Tab order.
    const Row rows[] = {
        {"Rect_ed_server", "ed_server", "lbl_server", "Server (Host)", 60, Rect_ed_server,
         ed_server},
        {"Rect_ed_database", "ed_database", "lbl_database", "Database", 30, Rect_ed_database,
         ed_database},
        {"Rect_ed_user", "ed_user", "lbl_user", "User", 60, Rect_ed_user, ed_user},
        {"Rect_ed_port", "ed_port", "lbl_port", "Port", 60, Rect_ed_port, ed_port},
        {"Rect_ed_pwd", "ed_pwd", "lbl_pwd", "Passwort", 30, Rect_ed_pwd, ed_pwd},
    };
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(15);
    int y = editRowTop;
    for (const Row &r : rows) {
        auto *label = named<QLabel>(r.label, QString::fromUtf8(r.caption), rect_mysqlSettings);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(10, y, 100, 33);

        // Each edit sits in its own frame widget through a zero-margin layout, so resizing the
        // frame in arrangeControls resizes the edit.
        r.frameRef = named<QWidget>(r.frame, rect_mysqlSettings);
        r.frameRef->setGeometry(editLeft, y, 236, 33);
        auto *box = new QHBoxLayout(r.frameRef);
        box->setContentsMargins(0, 0, 0, 0);
        r.editRef = named<QLineEdit>(r.edit, r.frameRef);
        r.editRef->setMaxLength(r.maxLength);
        r.editRef->setFont(pixelFont(16));
        // The edit takes the caption as its accessible name, and the buddy below links the label
        // to it as well.
        r.editRef->setAccessibleName(label->text());
        box->addWidget(r.editRef);
        label->setBuddy(r.editRef);
        y += editRowPitch;
    }
    // Any port is stored as typed; the keypad hint only helps on touch screens.
    ed_port->setInputMethodHints(Qt::ImhDigitsOnly);
    // The password is shown as typed, so that it can be checked before saving.
    ed_pwd->setEchoMode(QLineEdit::Normal);

    column->addWidget(rect_mysqlSettings);
}

void Tfrm_settings::buildSwitchBlock(QVBoxLayout *column)
{
    // 80 pixels: two rows of 30 at y 6 and y 44.
    Rect_UseMysql = filledBlock("Rect_UseMysql", Layout1, lightBlue, 80);

    auto *lbl_useMysqlServer
        = named<QLabel>("lbl_useMysqlServer", QStringLiteral("MySql-Server"), Rect_UseMysql);
    lbl_useMysqlServer->setFont(pixelFont(16, true));
    lbl_useMysqlServer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_useMysqlServer->setGeometry(0, 6, 124, 30);
    sw_useMysqlServer = named<SwitchBox>("sw_useMysqlServer", Rect_UseMysql);
    sw_useMysqlServer->move(130, 6);
    sw_useMysqlServer->setAccessibleName(lbl_useMysqlServer->text());

    lbl_enablePreis = named<QLabel>("lbl_enablePreis", QStringLiteral("Preise"), Rect_UseMysql);
    lbl_enablePreis->setFont(pixelFont(20));
    QPalette crimsonText = lbl_enablePreis->palette();
    crimsonText.setColor(QPalette::WindowText, argbColor(crimson));
    lbl_enablePreis->setPalette(crimsonText);
    lbl_enablePreis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Start position only: arrangeControls moves the label and its switch left on a narrow screen.
    lbl_enablePreis->setGeometry(225, 6, 84, 30);
    Switch_enablePreis = named<SwitchBox>("Switch_enablePreis", Rect_UseMysql);
    Switch_enablePreis->move(316, 6);
    Switch_enablePreis->setAccessibleName(lbl_enablePreis->text());

    auto *lbl_zeilenhoehe
        = named<QLabel>("lbl_zeilenhöhe", QStringLiteral("Zeilenhöhe"), Rect_UseMysql);
    lbl_zeilenhoehe->setFont(pixelFont(16));
    lbl_zeilenhoehe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_zeilenhoehe->setGeometry(5, 44, 152, 30);
    cb_zeilenhoehe = named<PopupComboBox>("cb_zeilenhöhe", Rect_UseMysql);
    // Ten heights, 25 to 70 in steps of 5, stored as their text.
    for (int height = 25; height <= 70; height += 5)
        cb_zeilenhoehe->addItem(QString::number(height));
    cb_zeilenhoehe->setFont(pixelFont(16));
    cb_zeilenhoehe->setGeometry(165, 44, 80, 30);
    lbl_zeilenhoehe->setBuddy(cb_zeilenhoehe);
    cb_zeilenhoehe->setAccessibleName(lbl_zeilenhoehe->text());

    column->addWidget(Rect_UseMysql);
}

void Tfrm_settings::buildColorArea(QVBoxLayout *column)
{
    // Holds the samples' column on the left and the colour list on the right, with stretch between
    // them.
    auto *area = named<QWidget>("rect_colors", Layout1);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    VertScrollBox1 = named<QScrollArea>("VertScrollBox1", area);
    VertScrollBox1->setFixedWidth(252);
    VertScrollBox1->setFrameShape(QFrame::NoFrame);
    VertScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area does not resize the content: arrangeControls sets its width and sizes its
    // height to the last item, and the column scrolls vertically when that is taller than the
    // viewport.
    VertScrollBox1->setWidgetResizable(false);
    VertScrollBox1->setFocusPolicy(Qt::NoFocus); // Tab goes to its samples
    VertScrollBox1Content = named<QWidget>("VertScrollBox1Content");
    // A first size only, replaced once arrangeControls runs.
    VertScrollBox1Content->resize(235, 600);
    VertScrollBox1->setWidget(VertScrollBox1Content);
    // A click on the free area of the column ends the colour choice.
    VertScrollBox1Content->installEventFilter(this);
    VertScrollBox1->viewport()->installEventFilter(this);
    scrollByTouch(VertScrollBox1);
    row->addWidget(VertScrollBox1);
    row->addStretch(1);

    // Section headings span one sample's width and let clicks through to the content, where a
    // click ends the colour choice.
    const auto title = [this](const char *name, const char *text) {
        auto *label = named<QLabel>(name, QString::fromUtf8(text), VertScrollBox1Content);
        label->setFont(pixelFont(20, true));
        label->setGeometry(sampleLeft, 5, colorSampleWidth(), 30);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    const auto sample = [this](const char *name, const char *labelName, int tag, int fontSize,
                               QLabel *&labelRef) {
        auto *rect = named<RoundRect>(name, VertScrollBox1Content);
        // The Tag property, read by tagOf, tells the samples apart: 1 to 5 are table colours, 6 to
        // 8 app colours.
        rect->setProperty("Tag", tag);
        rect->setStroke(Qt::black, 1);
        rect->setCursor(Qt::PointingHandCursor);
        labelRef = rect->label();
        labelRef->setObjectName(QString::fromUtf8(labelName));
        labelRef->setFont(pixelFont(fontSize));
        labelRef->setContentsMargins(8, 0, 8, 0); // long names wrap inside the round ends
        // Every sample shares one handler and passes itself as the sender.
        connect(rect, &RoundRect::clicked, this, [this, rect] { Rect_cellbackgroundClick(rect); });
        return rect;
    };

    lbl_tblColors = title("lbl_tblColors", "Tabellenfarben");
    Rect_cellbackground
        = sample("Rect_cellbackground", "Lbl_cellbackground", 1, 15, Lbl_cellbackground);
    Rect_focusBar = sample("Rect_focusBar", "Lbl_focusBar", 2, 15, Lbl_focusBar);
    Rect_focusSchrift
        = sample("Rect_focusSchrift", "lbl_focusSchriftfarbe", 3, 15, lbl_focusSchriftfarbe);
    Rect_Header = sample("Rect_Header", "lbl_header", 4, 15, lbl_header);
    Rect_headerSchriftfarbe = sample("Rect_headerSchriftfarbe", "lbl_headerSchriftfarbe", 5, 15,
                                     lbl_headerSchriftfarbe);
    lbl_formColors = title("lbl_formColors", "App-Farben");
    Rect_frmBackground
        = sample("Rect_frmBackground", "lbl_frmbackground", 6, 16, lbl_frmbackground);
    Rect_appHeader = sample("Rect_appHeader", "Lbl_appHeader", 7, 16, Lbl_appHeader);
    Rect_Buttons = sample("Rect_Buttons", "Llb_buttons", 8, 16, Llb_buttons);
    // The three app samples get fixed captions here.
    lbl_frmbackground->setText(QStringLiteral("App-Hintergrund"));
    Lbl_appHeader->setText(QStringLiteral("App-Kopf/Fuß"));
    Llb_buttons->setText(QStringLiteral("Buttons"));

    // Keeps room below the last sample; draws nothing and takes no part in the choice.
    Rect_dummy = named<RoundRect>("Rect_dummy", VertScrollBox1Content);
    // Tag 7 is also Rect_appHeader's, so resetColorRects handles the spacer together with the
    // samples; it is not in colorSamples.
    Rect_dummy->setProperty("Tag", 7);
    Rect_dummy->setFill(Qt::transparent);
    Rect_dummy->setStroke(Qt::transparent, 0);

    ColorListBox1 = named<ColorListBox>("ColorListBox1", area);
    ColorListBox1->setFixedWidth(150);
    ColorListBox1->setAccessibleName(QStringLiteral("Farben"));
    scrollByTouch(ColorListBox1);
    // Before any sample is chosen the list rests on peachpuff.
    ColorListBox1->setColor(QColor::fromString("peachpuff").rgba());
    row->addWidget(ColorListBox1);

    // With stretch 1, this area takes the height left below the fixed blocks.
    column->addWidget(area, 1);
}

int Tfrm_settings::tagOf(const QObject *control)
{
    // A control without the property yields an invalid variant, which also converts to 0.
    return control ? control->property("Tag").toInt() : 0;
}

QVector<RoundRect *> Tfrm_settings::colorSamples() const
{
    // Index i holds the sample with tag i + 1.
    return {Rect_cellbackground,     Rect_focusBar,      Rect_focusSchrift, Rect_Header,
            Rect_headerSchriftfarbe, Rect_frmBackground, Rect_appHeader,    Rect_Buttons};
}

void Tfrm_settings::coverMainWindow()
{
    // m_main is a QPointer, so once the main window is gone this does nothing.
    if (m_main)
        setGeometry(m_main->geometry());
}

void Tfrm_settings::FormResize()
{
    arrangeControls();
}

int Tfrm_settings::colorSampleWidth() const
{
    // The scroll bar's width is taken from its size hint, whether or not the bar is shown.
    const int scrollBar = VertScrollBox1->verticalScrollBar()->sizeHint().width();
    // Example: a 252-pixel column with a 17-pixel bar gives 252 - 5 - 17 - 5 = 225, capped to 210;
    // a 120-pixel column gives 93.
    return std::min(sampleWidth, VertScrollBox1->width() - sampleLeft - scrollBar - 5);
}

void Tfrm_settings::arrangeControls()
{
    // The content's width: the window's, less the scroll bar of a screen lower than it.
    const int room = std::min(width(), scr_settings->viewport()->width());
    // On a narrow screen the samples' column gives up width to the list of colours.
    VertScrollBox1->setFixedWidth(std::clamp(room - 150, 120, 252));
    // The content stays 17 pixels narrower than its column; its height is set at the end.
    VertScrollBox1Content->resize(VertScrollBox1->width() - 17, VertScrollBox1Content->height());
    // The headings must match the new sample width, which depends on the column width just set.
    lbl_tblColors->resize(colorSampleWidth(), lbl_tblColors->height());
    lbl_formColors->resize(colorSampleWidth(), lbl_formColors->height());
    // Resizing the samples first lets the moves below stack them by their new heights.
    resetColorRects();
    ColorListBox1->setFixedWidth(150);

    // bottom() is the last pixel row, so +1 gives the first free row; a 50-pixel sample at y 40
    // yields 90, plus the gap.
    const auto below = [](QWidget *above, int gap) { return above->geometry().bottom() + 1 + gap; };
    Rect_cellbackground->move(sampleLeft, lbl_tblColors->y() + 35);
    Rect_focusBar->move(sampleLeft, below(Rect_cellbackground, 5));
    Rect_focusSchrift->move(sampleLeft, below(Rect_focusBar, 5));
    Rect_Header->move(sampleLeft, below(Rect_focusSchrift, 5));
    Rect_headerSchriftfarbe->move(sampleLeft, below(Rect_Header, 5));
    lbl_formColors->move(sampleLeft, below(Rect_headerSchriftfarbe, 20));
    Rect_frmBackground->move(sampleLeft, lbl_formColors->y() + 35);
    Rect_appHeader->move(sampleLeft, below(Rect_frmBackground, 5));
    Rect_Buttons->move(sampleLeft, below(Rect_appHeader, 5));
    Rect_dummy->move(sampleLeft, below(Rect_Buttons, 20));
    // The content ends at the spacer's bottom, so it keeps the 20-pixel gap and the spacer's 50
    // pixels below the last sample.
    VertScrollBox1Content->resize(VertScrollBox1Content->width(), below(Rect_dummy, 0));

    // The edits stretch with the window and keep a small margin at the right.
    const int editWidth = std::max(120, room - 100 - 35);
    for (QWidget *frame :
         {Rect_ed_server, Rect_ed_database, Rect_ed_user, Rect_ed_port, Rect_ed_pwd})
        frame->resize(editWidth, frame->height());
    // The title centres across the full content width.
    lbl_MySqlEinstellungen->resize(room, lbl_MySqlEinstellungen->height());
    // The prices' switch keeps to the right edge of a narrow screen, its label before it.
    const int switchX = std::min(316, room - Switch_enablePreis->width() - 8);
    Switch_enablePreis->move(switchX, Switch_enablePreis->y());
    // The label stays 7 pixels left of the switch.
    lbl_enablePreis->move(switchX - 7 - lbl_enablePreis->width(), lbl_enablePreis->y());
}

void Tfrm_settings::resetColorRects()
{
    for (RoundRect *rect : VertScrollBox1Content->findChildren<RoundRect *>()) {
        const int tag = tagOf(rect);
        // Skips any other rounded rectangle in the column; tags 1 to 8 cover the eight samples and
        // the spacer.
        if (tag < 1 || tag > 8)
            continue;
        // Only the x, width and height are reset; the y is kept for arrangeControls to set
        // afterwards.
        rect->setGeometry(sampleLeft, rect->y(), colorSampleWidth(), sampleHeight);
        rect->setRadius(22);
        if (rect == Rect_dummy)
            rect->setStrokeThickness(1); // its outline stays invisible
        else
            rect->setStroke(Qt::black, 1);
    }
}

void Tfrm_settings::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only shows made by the program run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_settings::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Likewise, minimising the window does not run FormHide.
    if (!event->spontaneous())
        FormHide();
}

void Tfrm_settings::closeEvent(QCloseEvent *event)
{
    FormClose();
    // Accepting lets the window close, and WA_DeleteOnClose then deletes it.
    event->accept();
}

void Tfrm_settings::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every resize of the window rearranges the controls.
    FormResize();
}

bool Tfrm_settings::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's width changes when the scroll bar appears or disappears, which the window's
    // own resize does not report; this event is not consumed.
    if (watched == scr_settings->viewport() && event->type() == QEvent::Resize)
        arrangeControls();
    if ((watched == VertScrollBox1Content || watched == VertScrollBox1->viewport())
        && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Left-button releases on the column's free area end the choice and are consumed; releases
        // on samples go to the samples, which are separate widgets.
        VertScrollBox1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_settings::connectSignals()
{
    // Each signal calls a handler through a lambda, dropping any signal arguments.
    connect(btn_save, &QToolButton::clicked, this, [this] { btn_speichernClick(); });
    connect(Rect_defaults, &RoundRect::clicked, this, [this] { btn_defaultsClick(); });
    connect(btn_close, &QToolButton::clicked, this, [this] { btn_closeClick(); });
    connect(sw_useMysqlServer, &QCheckBox::toggled, this, [this] { sw_useMysqlServerSwitch(); });
    connect(Switch_enablePreis, &QCheckBox::toggled, this, [this] { Switch_enablePreisSwitch(); });
    connect(cb_zeilenhoehe, &QComboBox::currentIndexChanged, this,
            [this] { cb_zeilenhoeheChange(); });
    // This callback is assigned, not connected.
    cb_zeilenhoehe->popupOpened = [this] { cb_zeilenhoehePopup(); };
    // Moving the current row, by mouse or keys, calls ColorListBox1Change; a click also calls
    // ColorListBox1Click.
    connect(ColorListBox1, &QListWidget::currentRowChanged, this,
            [this] { ColorListBox1Change(); });
    connect(ColorListBox1, &QListWidget::itemClicked, this, [this] { ColorListBox1Click(); });
    // Enter in the list takes its colour as a click does.
    connect(ColorListBox1, &QListWidget::itemActivated, this, [this] { ColorListBox1Click(); });
    // Return leaves the edit for the next one.
    for (QLineEdit *edit : {ed_server, ed_database, ed_user, ed_port, ed_pwd})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}
