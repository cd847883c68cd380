#pragma once

#include "backups.h"
#include "store.h"

#include <functional>

// Copies the whole data set (tables tabMarkt and tabListe, every nr kept) between the
// local file and the server. tabStandard is neither copied nor emptied. Each copy is all
// or nothing on its target: a failure part-way throws StoreError and leaves the target's
// tables exactly as they were. Both need the server to be the active store.
namespace transfer {

// Called after each batch of rows has been written to the target (tests use it to break
// the connection in the middle of a copy).
using BatchHook = std::function<void()>;

// Each copy first keeps the target's data as a backup (see Backups); without a backup
// nothing is replaced. Each returns a note for the user when an old backup could not be
// removed afterwards (empty otherwise).

// The server's data replaces the local file's ("Daten von PC auf Handy").
QString serverToLocal(Store &store, const BatchHook &afterBatch = {});

// The local file's data replaces the server's ("Daten von Handy auf PC").
QString localToServer(Store &store, const BatchHook &afterBatch = {});

// ---- shared with the backups

// Fills the two scratch tables (of tabListe's and tabMarkt's shape) on the server.
using Fill = std::function<void(const QString &listeInto, const QString &marktInto)>;

// Replaces the server's tables tabListe and tabMarkt by what fill puts into scratch tables,
// all or nothing, and keeps the replaced tables as a backup made for reason. Returns a note
// when an old backup could not be removed afterwards.
QString replaceServerData(Store &store, BackupReason reason, const Fill &fill);

// Copies the rows of one server table into another of the same shape.
void copyServerTable(Store &store, const QString &from, const QString &into);

} // namespace transfer
