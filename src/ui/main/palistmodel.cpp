/*
 * Holds the list grid's rows as plain strings in a vector and serves them to the view through the
 * Qt table model, always five columns wide. A whole list arrives through setRows in one model
 * reset. A single cell changes through setCell, which signals only that cell. The price sits
 * beside the cells and changes without any signal, because data never returns it.
 */
#include "palistmodel.h"

#include <QLocale>

PaListModel::PaListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers {QStringLiteral("Nr"), QStringLiteral("*"), QStringLiteral("Anz"),
                 QStringLiteral("Artikel"), QStringLiteral("Preis ")}
{ }

int PaListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PaListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant PaListModel::data(const QModelIndex &index, int role) const
{
    // Only the display role carries text; every other role gets an empty variant.
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return m_rows[size_t(index.row())].cells[size_t(index.column())];
}

QVariant PaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 4)
        return QVariant();
    return m_headers[size_t(section)];
}

const QString &PaListModel::cell(int row, int column) const
{
    // A static empty string, so that an out-of-range call can still return a reference that
    // outlives the call.
    static const QString empty;
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column > 4)
        return empty;
    return m_rows[size_t(row)].cells[size_t(column)];
}

void PaListModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column > 4)
        return;
    m_rows[size_t(row)].cells[size_t(column)] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

double PaListModel::price(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return 0;
    return m_rows[size_t(row)].price;
}

void PaListModel::setPrice(int row, double price)
{
    // Unlike setCell, this sends no dataChanged: no column draws the price.
    if (row >= 0 && row < int(m_rows.size()))
        m_rows[size_t(row)].price = price;
}

void PaListModel::setRows(std::vector<PaRow> &&rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PaListModel::clear()
{
    // An already empty model skips the reset, so clearing it again leaves attached views
    // untouched.
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void PaListModel::setHeaderText(int column, const QString &text)
{
    m_headers[size_t(column)] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}
