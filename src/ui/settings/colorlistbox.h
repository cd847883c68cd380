#pragma once

#include <QListWidget>
#include <QtGlobal>

// The list of named colours: the CSS colour keywords in alphabetical order, aliceblue
// first, each shown with a swatch of its colour. Its colour value works both ways:
// setColor selects the first entry of that colour (an unknown colour keeps the
// selection, 0 clears it); color gives the selected entry's colour, 0 when none is.
class ColorListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ColorListBox(QWidget *parent = nullptr);

    quint32 color() const;
    void setColor(quint32 argb);

    // The colour of the entry in row, 0 for a row outside the list.
    quint32 colorAt(int row) const;
    QString nameAt(int row) const;
};
