#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of path (0644, 0600, ...), or -1 when there is nothing.
inline int fileMode(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets them; tests want exact modes whatever the umask.
inline bool setFileMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}
