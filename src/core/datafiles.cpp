/*
 * Keeps the data folder's files to their owner's read and write. It computes the mode a rewritten
 * file should get, strips wider mode bits from an existing file and reports this on stderr. It
 * also creates an empty private file ahead of a library that would apply the umask, and moves
 * entries from an older data folder into the current one. Mode bits are read through QFileInfo
 * with the current-user flags masked out.
 */
#include "datafiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Formats permissions as a four-digit octal mode for messages; owner read and write gives 0600.
QString octal(QFileDevice::Permissions mode)
{
    int bits = 0;
    const std::pair<QFileDevice::Permission, int> map[]
        = {{QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
           {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
           {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
           {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
           {QFileDevice::ExeOther, 01}};
    for (const auto &[flag, bit] : map)
        if (mode & flag)
            bits |= bit;
    return QStringLiteral("%1").arg(bits, 4, 8, QLatin1Char('0'));
}

// The file's own mode bits; QFileInfo adds the current user's (…User) flags, which are no
// mode bits of their own.
QFileDevice::Permissions modeOf(const QFileInfo &info)
{
    return info.permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

QFileDevice::Permissions privateModeFor(const QString &path)
{
    const QFileInfo info(path);
    // Example: an existing file with 0644 yields 0600, one with 0400 keeps 0400, and a missing one
    // gets 0600.
    return info.exists() ? modeOf(info) & privateFileMode : privateFileMode;
}

bool narrowToPrivate(const QString &path)
{
    const QFileInfo info(path);
    // Directories, missing paths and anything else that is not a file are left alone.
    if (!info.isFile())
        return false;
    const QFileDevice::Permissions mode = modeOf(info);
    const QFileDevice::Permissions narrowed = mode & privateFileMode;
    // Nothing to strip: the file has no rights beyond the owner's read and write.
    if (narrowed == mode)
        return false;
    if (!QFile::setPermissions(path, narrowed)) {
        qWarning().noquote() << QStringLiteral("Palunka: Die Rechte von %1 (%2) lassen sich "
                                               "nicht auf den Eigentümer beschränken.")
                                    .arg(QDir::toNativeSeparators(path), octal(mode));
        return false;
    }
    qWarning().noquote() << QStringLiteral("Palunka: Die Rechte von %1 sind von %2 auf %3 "
                                           "beschränkt: Die Datei geht nur ihren Eigentümer an.")
                                .arg(QDir::toNativeSeparators(path), octal(mode), octal(narrowed));
    return true;
}

void createPrivateFile(const QString &path)
{
    // An existing file is left as it is, mode included.
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    // Whatever keeps it from being made here shows when the file is opened.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, privateFileMode))
        file.close();
}

int moveOldDataFolder(const QString &oldDir, const QString &newDir)
{
    const QDir old(oldDir);
    // A missing old folder means there is nothing to move.
    if (!QFileInfo(oldDir).isDir())
        return 0;
    int moved = 0;
    // Hidden and system entries are included, so nothing left behind keeps the folder from being
    // removed.
    const QStringList entries
        = old.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        const QString target = QDir(newDir).filePath(name);
        // Never over something the new folder holds already.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // An entry that fails to rename stays in the old folder and is not counted.
        if (QDir().rename(old.filePath(name), target))
            ++moved;
    }
    if (moved > 0)
        qWarning().noquote() << QStringLiteral("Palunka: Die Daten aus %1 liegen jetzt in %2.")
                                    .arg(QDir::toNativeSeparators(oldDir),
                                         QDir::toNativeSeparators(newDir));
    // Removes the folder only when nothing is left in it.
    QDir().rmdir(oldDir);
    // Counts top-level entries only; a moved folder counts once.
    return moved;
}
