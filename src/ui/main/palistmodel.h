#pragma once

#include "money.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>

#include <array>
#include <vector>


// One row of the list grid: the five cells the user sees or the row operations read,
// plus the price as a number so that no price ever travels through display text.
struct PaRow
{
    std::array<QString, 5> cells; // col_nr, col_urgent, col_menge, col_artikel, Col_preis
    double price = 0;
};

// The grid's rows. Rebuilding replaces all rows in one reset, so a long list costs one
// model reset and no per-cell objects.
class PaListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { col_nr = 0, col_urgent = 1, col_menge = 2, col_artikel = 3, Col_preis = 4 };

    explicit PaListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QString &cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    double price(int row) const;
    void setPrice(int row, double price);

    void setRows(std::vector<PaRow> &&rows);
    void clear();

    QString headerText(int column) const { return m_headers[size_t(column)]; }
    void setHeaderText(int column, const QString &text);

private:
    std::vector<PaRow> m_rows;
    std::array<QString, 5> m_headers;
};
