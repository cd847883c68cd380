#pragma once

#include <QWidget>

class TForm1;

// The settings screen: a separate, non-modal window owned by the main window, created on
// opening and freed on closing.
class Tfrm_settings : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_settings(TForm1 *owner);

private:
    TForm1 *m_main;
};
