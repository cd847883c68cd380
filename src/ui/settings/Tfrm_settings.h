#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class ColorListBox;
class GlyphButton;
class PopupComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RoundRect;
class SwitchBox;
class TForm1;

// The settings screen: a separate, non-modal window owned by the main window, created on
// opening and freed on closing. It edits everything the settings file holds and writes
// it back in one routine, saveSettings, which re-initialises the main window.
// Its code: Tfrm_settings.cpp (building and layout), settingsio.cpp (showing, saving,
// defaults, switches, closing), coloredit.cpp (choosing the colours of the scheme).
class Tfrm_settings : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_settings(TForm1 *owner);

    // ---- showing, saving, defaults (settingsio.cpp)
    void FormCreate();
    void FormShow();
    void FormHide();
    void FormClose();
    void saveSettings();
    void setDefaultSettings();
    // Asks AText with Yes as the default answer; Yes runs action.
    void Confirm(const QString &AText, const std::function<void()> &action);
    // Flashes the header bar red and the save glyph green for 100 ms.
    void Animate();
    void btn_speichernClick();
    void btn_defaultsClick();
    void btn_closeClick();
    void sw_useMysqlServerSwitch();
    void Switch_enablePreisSwitch();
    void cb_zeilenhoeheChange();
    void cb_zeilenhoehePopup();

    // ---- layout (Tfrm_settings.cpp)
    void FormResize();
    void arrangeControls();
    // Every sample (and the spacer) back to its standard size and a thin outline.
    void resetColorRects();

    // ---- colour editing (coloredit.cpp)
    void Rect_cellbackgroundClick(QObject *Sender);
    void selectColorRect(QObject *Sender);
    void applyColor();
    void ColorListBox1Change();
    void ColorListBox1Click();
    void VertScrollBox1Click();
    // Paints a sample and the labels that show its colour as text.
    void setSampleColor(RoundRect *sample, quint32 argb);

    // The sample being edited, or none.
    RoundRect *color_rectangle = nullptr;

    // The Tag of a sample (1 to 8, 7 also for the spacer); 0 for any other control.
    static int tagOf(const QObject *control);
    // The eight samples, in the order of their tags.
    QVector<RoundRect *> colorSamples() const;

    // ---- controls (objectNames equal the member names)
    QWidget *Layout1 = nullptr;
    RoundRect *Rect_top = nullptr;
    QToolButton *btn_save = nullptr;
    GlyphButton *gly_save = nullptr; // the picture on btn_save
    RoundRect *Rect_defaults = nullptr;
    QLabel *lbl_defaults = nullptr;
    QToolButton *btn_close = nullptr;

    QWidget *rect_mysqlSettings = nullptr;
    QLabel *lbl_MySqlEinstellungen = nullptr;
    QWidget *Rect_ed_server = nullptr;
    QWidget *Rect_ed_database = nullptr;
    QWidget *Rect_ed_user = nullptr;
    QWidget *Rect_ed_port = nullptr;
    QWidget *Rect_ed_pwd = nullptr;
    QLineEdit *ed_server = nullptr;
    QLineEdit *ed_database = nullptr;
    QLineEdit *ed_user = nullptr;
    QLineEdit *ed_port = nullptr;
    QLineEdit *ed_pwd = nullptr;

    QWidget *Rect_UseMysql = nullptr;
    SwitchBox *sw_useMysqlServer = nullptr;
    SwitchBox *Switch_enablePreis = nullptr;
    QLabel *lbl_enablePreis = nullptr;
    PopupComboBox *cb_zeilenhoehe = nullptr;

    QScrollArea *VertScrollBox1 = nullptr;
    QWidget *VertScrollBox1Content = nullptr;
    QLabel *lbl_tblColors = nullptr;
    QLabel *lbl_formColors = nullptr;
    RoundRect *Rect_cellbackground = nullptr;
    RoundRect *Rect_focusBar = nullptr;
    RoundRect *Rect_focusSchrift = nullptr;
    RoundRect *Rect_Header = nullptr;
    RoundRect *Rect_headerSchriftfarbe = nullptr;
    RoundRect *Rect_frmBackground = nullptr;
    RoundRect *Rect_appHeader = nullptr;
    RoundRect *Rect_Buttons = nullptr;
    RoundRect *Rect_dummy = nullptr;
    QLabel *Lbl_cellbackground = nullptr;
    QLabel *Lbl_focusBar = nullptr;
    QLabel *lbl_focusSchriftfarbe = nullptr;
    QLabel *lbl_header = nullptr;
    QLabel *lbl_headerSchriftfarbe = nullptr;
    QLabel *lbl_frmbackground = nullptr;
    QLabel *Lbl_appHeader = nullptr;
    QLabel *Llb_buttons = nullptr;
    ColorListBox *ColorListBox1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildHeader(QVBoxLayout *column);
    void buildServerBlock(QVBoxLayout *column);
    void buildSwitchBlock(QVBoxLayout *column);
    void buildColorArea(QVBoxLayout *column);
    void connectSignals();
    // Takes the main window's position and size.
    void coverMainWindow();
    // The width of the colour samples: less than the design's on a narrow screen.
    int colorSampleWidth() const;

    QScrollArea *scr_settings = nullptr;

    QPointer<TForm1> m_main;
};
