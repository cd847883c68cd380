#pragma once

#include "store.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// Why a backup was made: the step that replaced the data right after it.
enum class BackupReason {
    CopyFromServer, // "Daten von PC auf Handy" replaced the local file
    CopyFromDevice, // "Daten von Handy auf PC" replaced the server's tables
    Restore, // another backup was restored over the data
};

// How many markets and entries a store (or a backup) holds.
struct DataCounts
{
    qlonglong markets = 0;
    qlonglong entries = 0;
    bool empty() const { return markets == 0 && entries == 0; }
};

// One kept copy of a store's data (tables tabMarkt and tabListe).
struct Backup
{
    QString id; // the local file's name in the backups folder, or the server tables' suffix
    QDateTime made; // local time
    BackupReason reason = BackupReason::CopyFromServer;
    std::optional<DataCounts> counts; // nothing: damaged, cannot be restored
};

// The text that says what made a backup, as the backups screen shows it.
QString reasonText(BackupReason reason);

// The backups of both stores: made before anything replaces a store's whole data (the two
// copies, a restore), listed, restored and deleted. The local file keeps complete SQLite
// copies in the folder "backups" beside palunka.db; the server keeps its replaced tables
// under names with a time stamp. The newest `kept` of each side are kept.
class Backups
{
public:
    static constexpr int kept = 10;

    explicit Backups(Store &store)
        : m_store(store)
    { }

    // The backups of target, newest first.
    std::vector<Backup> list(Store::Target target);

    // Restores backup over target's data, after keeping the current data as a backup of
    // its own; all or nothing. Returns a note for the user when an old backup could not be
    // removed (empty otherwise). Throws StoreError (German text) when the backup is
    // damaged or the restore fails; the data then stays as it was.
    QString restore(Store::Target target, const Backup &backup);

    // Deletes one backup.
    void remove(Store::Target target, const Backup &backup);

    // The folder of the local file's backups (with a trailing separator).
    static QString localFolder();

    // ---- used by the copies

    // Saves the local file as a complete copy in the backups folder. Throws StoreError with
    // a German text when it cannot (no folder, no room): then nothing may be replaced.
    void saveLocal(BackupReason reason);
    // The names the server's tables (tabListe and tabMarkt, in this order) take when they
    // are kept as a backup made now.
    std::pair<QString, QString> serverNames(BackupReason reason);
    // Removes all but the newest `kept` backups of target; a backup that cannot be removed
    // stays and is named in the returned note (empty when all went well).
    QString prune(Store::Target target);

    // The backups of target by their names alone, newest first; their counts stay unread
    // (each would open a file or ask the server).
    std::vector<Backup> found(Store::Target target);

private:
    Store &m_store;
};

// How many markets and entries the tables of target hold now.
DataCounts countData(Store &store, Store::Target target);
