#pragma once

#include "csvfile.h"
#include "store.h"

// CSV files in and out of the active store.
namespace csvtransfer {

// Every market (in the order of their numbers) and every entry (each market's in the
// order of their numbers, ticked-off ones included) of the active store as a CSV file.
QByteArray exportAll(Store &store);

struct ImportCounts
{
    qsizetype newMarkets = 0;
    qsizetype newEntries = 0;
    qsizetype present = 0; // entries of the file the store already holds, left out
};

// What adding data to the active store would add now. A market of the file that the
// store has under the same name (as the duplicate test compares names) is that market;
// the others are new. An entry is left out when its market already has an entry of the
// same name (as the duplicate test compares them) that is open, or ticked off when the
// file's is.
ImportCounts preview(Store &store, const CsvData &data);

// Adds data to the active store as preview describes it, decided again inside one
// transaction: new markets take the next free numbers in the order the file names them,
// new entries the numbers behind the largest in file order. Recorded for undo. Returns
// what it added.
ImportCounts importData(Store &store, const CsvData &data);

} // namespace csvtransfer
