#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>

#include <array>
#include <memory>

class QSvgRenderer;

// The data module: holds the shared image list from which every glyph of the program
// takes its picture by index.
class TDM : public QObject
{
public:
    static constexpr int imageCount = 27;

    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // The picture at index, drawn at the given size; a null pixmap for an unused index.
    QPixmap ImageList1(int index, QSize size) const;
    bool hasImage(int index) const;

private:
    std::array<std::unique_ptr<QSvgRenderer>, imageCount> m_images;
};

// The one data module of the program; glyphs draw nothing until it exists.
inline TDM *DM = nullptr;
