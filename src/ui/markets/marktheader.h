#pragma once

#include <QHeaderView>

// The column headers of the markets grid: light grey cells with black bold text,
// left-aligned and vertically centred.
class MarktHeader : public QHeaderView
{
public:
    explicit MarktHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
