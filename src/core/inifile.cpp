#include "inifile.h"
#include "globals.h"
#include "textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Bytes are kept as they are; decoding is done here (UTF-8, Latin-1 as fallback).
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // header only: the template bodies are compiled here
#include <SimpleIni.h>

#include <optional>

namespace {

QString filePath(const QString &directory)
{
    return directory + iniFileName;
}

// Bytes are kept as they are (no conversion on load), so a file in another encoding
// never makes the load fail; values are decoded as UTF-8 where they are valid UTF-8.
struct IniDocument
{
    CSimpleIniA ini {false, false, false};
};

bool load(const QString &path, IniDocument &doc)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return doc.ini.LoadData(data.constData(), size_t(data.size())) >= 0;
}

std::optional<QString> readRaw(const QString &directory, const QString &section, const QString &key)
{
    try {
        IniDocument doc;
        if (!load(filePath(directory), doc))
            return std::nullopt;
        const QByteArray s = section.toUtf8();
        const QByteArray k = key.toUtf8();
        const char *value = doc.ini.GetValue(s.constData(), k.constData(), nullptr);
        if (!value)
            return std::nullopt;
        const QByteArray bytes(value);
        QString text = QString::fromUtf8(bytes);
        if (text.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
            text = QString::fromLatin1(bytes);
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

bool writeRaw(const QString &directory, const QString &section, const QString &key,
              const QString &value)
{
    try {
        const QString path = filePath(directory);
        const QFileInfo info(path);
        // A read-only settings file stays untouched (also for root): the atomic replace
        // below would otherwise overwrite it through the folder's write permission.
        const auto writeBits
            = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (info.exists() && (!info.isWritable() || !(info.permissions() & writeBits)))
            return false;
        IniDocument doc;
        if (!load(path, doc))
            return false;
        doc.ini.SetSpaces(false);
        const QByteArray s = section.toUtf8();
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        if (doc.ini.SetValue(s.constData(), k.constData(), v.constData()) < 0)
            return false;
        std::string out;
        if (doc.ini.Save(out) < 0)
            return false;
        // Written to a temporary file that replaces the old one in one rename, so a
        // crash never leaves half a settings file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(out.data(), qint64(out.size())) != qint64(out.size())) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    } catch (...) {
        return false;
    }
}

} // namespace

QString repairMisdecoded(const QString &text)
{
    const QChar atilde(0xC3);
    if (!text.contains(atilde))
        return text;
    QString result = text;
    for (int c = 161; c <= 255; ++c) {
        const QString pair = QString(atilde) + QChar(c - 64);
        result.replace(pair, QString(QChar(c)));
    }
    return result;
}

QString iniReadString(const QString &directory, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    if (trimBlanks(directory).isEmpty())
        return QString();
    return repairMisdecoded(readRaw(directory, section, key).value_or(defaultValue));
}

void iniWriteString(const QString &directory, const QString &section, const QString &key,
                    const QString &value)
{
    if (trimBlanks(directory).isEmpty())
        return;
    writeRaw(directory, section, key, value);
}

qint32 iniReadInteger(const QString &directory, const QString &section, const QString &key,
                      qint32 defaultValue)
{
    const auto text = readRaw(directory, section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const qint32 value = text->trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

qint64 iniReadInt64(const QString &directory, const QString &section, const QString &key,
                    qint64 defaultValue)
{
    const auto text = readRaw(directory, section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? value : defaultValue;
}

bool iniWriteInteger(const QString &directory, const QString &section, const QString &key,
                     qint32 value)
{
    return writeRaw(directory, section, key, QString::number(value));
}

bool iniWriteInt64(const QString &directory, const QString &section, const QString &key,
                   qint64 value)
{
    return writeRaw(directory, section, key, QString::number(value));
}

quint32 iniReadColor(const QString &directory, const QString &section, const QString &key,
                     quint32 defaultValue)
{
    return quint32(iniReadInt64(directory, section, key, qint64(defaultValue)) & 0xFFFFFFFF);
}

bool iniWriteColor(const QString &directory, const QString &section, const QString &key,
                   quint32 argb)
{
    return iniWriteInt64(directory, section, key, qint64(argb));
}
