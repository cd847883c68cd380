#pragma once

#include <QWidget>

class TForm1;

// The markets screen: a separate, non-modal window owned by the main window, created on
// opening and freed on closing.
class Tfrm_maerkte : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_maerkte(TForm1 *owner);

private:
    TForm1 *m_main;
};
