#include "backups.h"
#include "datafiles.h"
#include "globals.h"
#include "transfer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {

using Target = Store::Target;

// How a reason is written into a backup's name: the local file's name, the server's table
// names (lower case, as every server takes table names).
struct ReasonName
{
    BackupReason reason;
    const char *file;
    const char *table;
    const char *text;
};

constexpr ReasonName reasonNames[] = {
    {BackupReason::CopyFromServer, "vor-Kopie-vom-Server", "vor_kopie_vom_server",
     "vor Kopie vom Server"},
    {BackupReason::CopyFromDevice, "vor-Kopie-vom-Handy", "vor_kopie_vom_handy",
     "vor Kopie vom Handy"},
    {BackupReason::Restore, "vor-Wiederherstellung", "vor_wiederherstellung",
     "vor Wiederherstellung"},
};

const ReasonName &nameOf(BackupReason reason)
{
    for (const ReasonName &n : reasonNames) {
        if (n.reason == reason)
            return n;
    }
    return reasonNames[0];
}

// palunka-2026-12-12_14-05-33-vor-Kopie-vom-Server.db, with -2, -3 … for a second backup
// within the same second.
const QString fileStamp = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
const QString tableStamp = QStringLiteral("yyyyMMdd_HHmmss");

QRegularExpression namePattern(const QString &head, const QString &stampPattern, bool file)
{
    QStringList reasons;
    for (const ReasonName &n : reasonNames)
        reasons << QString::fromLatin1(file ? n.file : n.table);
    const QString separator = file ? QStringLiteral("-") : QStringLiteral("_");
    return QRegularExpression(u'^' + QRegularExpression::escape(head) + u'(' + stampPattern + u')'
                              + separator + u'(' + reasons.join(u'|') + u')' + "(?:" + separator
                              + "(\\d+))?" + (file ? "\\.db" : "") + u'$');
}

const QRegularExpression &filePattern()
{
    // Compiled once: every sort comparison of the backups asks for it.
    static const QRegularExpression pattern = namePattern(
        QStringLiteral("palunka-"), QStringLiteral("\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}"), true);
    return pattern;
}

// The id of a server backup is what follows "<table>_bak_" in both of its tables' names.
const QRegularExpression &idPattern()
{
    static const QRegularExpression pattern
        = namePattern(QString(), QStringLiteral("\\d{8}_\\d{6}"), false);
    return pattern;
}

QString serverTable(const QString &table, const QString &id)
{
    return table + QStringLiteral("_bak_") + id;
}

// The backup an id or file name stands for; nothing when it is none of ours.
std::optional<Backup> parse(const QString &id, bool file)
{
    const QRegularExpressionMatch m = (file ? filePattern() : idPattern()).match(id);
    if (!m.hasMatch())
        return std::nullopt;
    Backup backup;
    backup.id = id;
    backup.made = QDateTime::fromString(m.captured(1), file ? fileStamp : tableStamp);
    for (const ReasonName &n : reasonNames) {
        if (m.captured(2) == QLatin1String(file ? n.file : n.table))
            backup.reason = n.reason;
    }
    return backup;
}

// The place of a backup among those of the same second: 1 for the first, then the
// counter its name carries.
int counterOf(const Backup &backup)
{
    const bool file = backup.id.endsWith(QLatin1String(".db"));
    const QRegularExpressionMatch m = (file ? filePattern() : idPattern()).match(backup.id);
    return m.hasMatch() && !m.captured(3).isEmpty() ? m.captured(3).toInt() : 1;
}

// Newest first; of those made in the same second, the later (higher counter) first.
void sortNewestFirst(std::vector<Backup> &backups)
{
    std::sort(backups.begin(), backups.end(), [](const Backup &a, const Backup &b) {
        if (a.made != b.made)
            return a.made > b.made;
        return counterOf(a) > counterOf(b);
    });
}

// The counter a new backup of this second needs so that it sorts after every backup made
// in the same second, even one removed since; 0 when it is the second's first.
int nextCounter(const std::vector<Backup> &backups, const QString &stamp, const QString &format)
{
    int highest = 0;
    for (const Backup &b : backups) {
        if (b.made.toString(format) == stamp)
            highest = std::max(highest, counterOf(b));
    }
    return highest == 0 ? 0 : highest + 1;
}

QString countsSql(const QString &markt, const QString &liste)
{
    return QStringLiteral("select (select count(*) from ") + markt + "), (select count(*) from "
        + liste + ")";
}

// The counts of a local backup file, read on a connection of its own that only reads;
// nothing when the file is no database with the program's tables.
std::optional<DataCounts> countFile(const QString &path)
{
    std::optional<DataCounts> counts;
    const QString name = QStringLiteral("palunka-backup-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(countsSql(tabMarkt, tabListe)) && query.next())
                counts = DataCounts {query.value(0).toLongLong(), query.value(1).toLongLong()};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return counts;
}

bool serverTableExists(Store &store, const QString &name)
{
    ResultSet rs
        = store.openOn(Target::Server,
                       QStringLiteral("select count(*) from information_schema.tables "
                                      "where table_schema = database() and table_name = ?"),
                       {name});
    return !rs.eof() && rs.value(0).toLongLong() > 0;
}

QString dateText(const QDateTime &made)
{
    return made.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

QString reasonText(BackupReason reason)
{
    return QString::fromUtf8(nameOf(reason).text);
}

DataCounts countData(Store &store, Store::Target target)
{
    ResultSet rs = store.openOn(target, countsSql(tabMarkt, tabListe));
    return rs.eof() ? DataCounts {}
                    : DataCounts {rs.value(0).toLongLong(), rs.value(1).toLongLong()};
}

QString Backups::localFolder()
{
    return dataDir + QStringLiteral("backups/");
}

std::vector<Backup> Backups::found(Store::Target target)
{
    std::vector<Backup> backups;
    if (target == Target::Local) {
        for (const QString &file : QDir(localFolder()).entryList(QDir::Files)) {
            if (std::optional<Backup> backup = parse(file, true))
                backups.push_back(*backup);
        }
    } else {
        // Every table whose name fits; the names come from the server's catalogue and are
        // checked against the pattern before any of them goes into a statement.
        const QString head = tabListe + QStringLiteral("_bak_");
        for (ResultSet rs = m_store.openOn(
                 Target::Server,
                 QStringLiteral("select table_name from information_schema.tables where "
                                "table_schema = database() and table_name like ?"),
                 {tabListe + QStringLiteral("%")});
             !rs.eof(); rs.next()) {
            const QString table = rs.value(0).toString();
            if (!table.startsWith(head))
                continue;
            if (std::optional<Backup> backup = parse(table.mid(head.size()), false))
                backups.push_back(*backup);
        }
    }
    sortNewestFirst(backups);
    return backups;
}

std::vector<Backup> Backups::list(Store::Target target)
{
    std::vector<Backup> backups = found(target);
    for (Backup &backup : backups) {
        if (target == Target::Local) {
            backup.counts = countFile(localFolder() + backup.id);
            continue;
        }
        if (!serverTableExists(m_store, serverTable(tabMarkt, backup.id)))
            continue;
        try {
            ResultSet rs = m_store.openOn(Target::Server,
                                          countsSql(serverTable(tabMarkt, backup.id),
                                                    serverTable(tabListe, backup.id)));
            if (!rs.eof())
                backup.counts = DataCounts {rs.value(0).toLongLong(), rs.value(1).toLongLong()};
        } catch (const ConnectionLostError &) {
            throw;
        } catch (const StoreError &) {
            // A table that cannot be read makes the backup damaged, not the list.
        }
    }
    return backups;
}

void Backups::saveLocal(BackupReason reason)
{
    const QString folder = localFolder();
    const QString failed
        = QStringLiteral("Die Sicherung der lokalen Daten kann nicht angelegt werden: %1\n"
                         "Ohne Sicherung wird nichts ersetzt.");
    if (!QDir().mkpath(folder))
        throw StoreError(failed.arg(QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.")
                                        .arg(QDir::toNativeSeparators(folder))));
    // Leftovers of a backup that was cut off (the program killed, the disk full) are no
    // backups; they only take room.
    const QDir dir(folder);
    for (const QString &part : dir.entryList({QStringLiteral("*.part")}, QDir::Files))
        QFile::remove(dir.filePath(part));

    const QString stamp = QDateTime::currentDateTime().toString(fileStamp);
    QString name
        = QStringLiteral("palunka-") + stamp + u'-' + QString::fromLatin1(nameOf(reason).file);
    if (const int n = nextCounter(found(Target::Local), stamp, fileStamp))
        name += QStringLiteral("-%1").arg(n);
    name += QStringLiteral(".db");

    // The copy is written under a name no list shows and renamed when it is complete, so
    // a cut-off copy never poses as a backup.
    const QString part = folder + name + QStringLiteral(".part");
    // A backup holds the same lists as the file it copies; SQLite fills an empty file and
    // keeps its mode, where it would make a new one under the umask.
    createPrivateFile(part);
    try {
        m_store.execOn(Target::Local, QStringLiteral("VACUUM INTO ?"), {part});
    } catch (const StoreError &e) {
        QFile::remove(part);
        throw StoreError(failed.arg(e.text()), e.code());
    }
    if (!QFile::rename(part, folder + name)) {
        QFile::remove(part);
        throw StoreError(failed.arg(QStringLiteral("Die Datei „%1“ lässt sich nicht anlegen.")
                                        .arg(QDir::toNativeSeparators(folder + name))));
    }
}

std::pair<QString, QString> Backups::serverNames(BackupReason reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(tableStamp);
    QString id = stamp + u'_' + QString::fromLatin1(nameOf(reason).table);
    if (const int n = nextCounter(found(Target::Server), stamp, tableStamp))
        id += QStringLiteral("_%1").arg(n);
    return {serverTable(tabListe, id), serverTable(tabMarkt, id)};
}

void Backups::remove(Store::Target target, const Backup &backup)
{
    if (target == Target::Local) {
        const QString path = localFolder() + backup.id;
        if (!parse(backup.id, true) || (QFile::exists(path) && !QFile::remove(path)))
            throw StoreError(QStringLiteral("Die Sicherung vom %1 lässt sich nicht löschen.")
                                 .arg(dateText(backup.made)));
        return;
    }
    if (!parse(backup.id, false))
        throw StoreError(QStringLiteral("Die Sicherung vom %1 lässt sich nicht löschen.")
                             .arg(dateText(backup.made)));
    m_store.execOn(Target::Server,
                   QStringLiteral("drop table if exists ") + serverTable(tabListe, backup.id) + ", "
                       + serverTable(tabMarkt, backup.id));
}

QString Backups::prune(Store::Target target)
{
    QStringList kept;
    const std::vector<Backup> backups = found(target);
    for (size_t i = Backups::kept; i < backups.size(); ++i) {
        try {
            remove(target, backups[i]);
        } catch (const ConnectionLostError &) {
            throw;
        } catch (const StoreError &e) {
            kept << e.text();
        }
    }
    if (kept.isEmpty())
        return {};
    return QStringLiteral("Alte Sicherungen konnten nicht entfernt werden:\n") + kept.join(u'\n');
}

QString Backups::restore(Store::Target target, const Backup &backup)
{
    if (!backup.counts)
        throw StoreError(
            QStringLiteral("Die Sicherung vom %1 ist beschädigt und kann nicht wiederhergestellt "
                           "werden.")
                .arg(dateText(backup.made)));
    if (target == Target::Server) {
        const QString liste = serverTable(tabListe, backup.id);
        const QString markt = serverTable(tabMarkt, backup.id);
        if (!parse(backup.id, false) || !serverTableExists(m_store, liste)
            || !serverTableExists(m_store, markt))
            throw StoreError(QStringLiteral("Die Sicherung vom %1 ist nicht mehr vorhanden.")
                                 .arg(dateText(backup.made)));
        return transfer::replaceServerData(m_store, BackupReason::Restore,
                                           [&](const QString &listeInto, const QString &marktInto) {
                                               transfer::copyServerTable(m_store, liste, listeInto);
                                               transfer::copyServerTable(m_store, markt, marktInto);
                                           });
    }

    const QString path = localFolder() + backup.id;
    if (!parse(backup.id, true) || !QFile::exists(path))
        throw StoreError(QStringLiteral("Die Sicherung vom %1 ist nicht mehr vorhanden.")
                             .arg(dateText(backup.made)));
    saveLocal(BackupReason::Restore);
    // SQLite attaches a database only outside a transaction; the replacement itself is one.
    m_store.execOn(Target::Local, QStringLiteral("ATTACH DATABASE ? AS backup"), {path});
    const auto detach = qScopeGuard([&] {
        try {
            m_store.execOn(Target::Local, QStringLiteral("DETACH DATABASE backup"));
        } catch (const StoreError &) { }
    });
    try {
        m_store.transaction(Target::Local, [&] {
            for (const auto &[table, columns] :
                 {std::pair {tabListe,
                             QStringLiteral("nr,menge,urgent,isdone,markt,bezeichnung,preis")},
                  std::pair {tabMarkt, QStringLiteral("nr,name")}}) {
                m_store.execOn(Target::Local, QStringLiteral("delete from ") + table);
                m_store.execOn(Target::Local,
                               QStringLiteral("insert into ") + table + " (" + columns + ") select "
                                   + columns + " from backup." + table);
            }
        });
    } catch (const StoreError &e) {
        throw StoreError(QStringLiteral("Die Sicherung vom %1 kann nicht wiederhergestellt "
                                        "werden: %2\nDie Daten sind unverändert.")
                             .arg(dateText(backup.made), e.text()),
                         e.code());
    }
    m_store.history.clear();
    return prune(Target::Local);
}
