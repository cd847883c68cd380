#pragma once

#include "storeerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One entry as a CSV file holds it.
struct CsvEntry
{
    QString markt;
    std::optional<qlonglong> menge; // empty cell: no quantity
    QString artikel;
    double preis = 0;
    bool urgent = false; // marked
    bool done = false;
    int line = 0; // where its row starts in the file read (1 = the header)
};

// A line of a file read that is not taken, and why.
struct SkippedLine
{
    int line = 0;
    QString reason; // German, one sentence
};

// What a CSV file holds: the markets it names (in the order they first appear, markets
// without entries included) and its entries in file order, and the lines left out.
struct CsvData
{
    QStringList markets;
    std::vector<CsvEntry> entries;
    std::vector<SkippedLine> skipped;
};

// The file cannot be read as a list at all: empty, too large, not CSV. The text says so
// in German.
class CsvFileError : public StoreError
{
public:
    using StoreError::StoreError;
};

// Files larger than this are refused before anything is read.
constexpr qint64 csvMaxBytes = 10 * 1024 * 1024;

// The file as German spreadsheet programs open it directly: UTF-8 with a byte-order mark,
// ";" between the fields, a header row, CRLF line ends, prices with a decimal point.
// One row per entry (Markt;Menge;Artikel;Preis;Markiert;Erledigt), the markets in the
// given order with their entries in the given order; a market without entries gets a
// row with its name alone.
QByteArray writeCsv(const QStringList &markets, const std::vector<CsvEntry> &entries);

// Reads such a file, also without the byte-order mark, in Windows-1252, with "," or a tab
// between the fields, with decimal commas, and with the columns in any order (found by
// the header). Rows with a value that does not fit are skipped with their line number
// and reason. Throws CsvFileError when the file is empty, too large or not CSV.
CsvData readCsv(const QByteArray &bytes);
