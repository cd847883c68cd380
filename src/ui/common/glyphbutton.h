#pragma once

#include "clickable.h"

// A button that is only a picture of the shared image list, drawn by index. Disabled
// buttons are drawn faded and do not react.
class GlyphButton : public Clickable
{
    Q_OBJECT
public:
    explicit GlyphButton(int imageIndex, QWidget *parent = nullptr);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_imageIndex;
};
