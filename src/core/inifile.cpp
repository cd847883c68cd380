#include "inifile.h"
#include "datafiles.h"
#include "globals.h"
#include "textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

#include <optional>

namespace {

QString filePath(const QString &directory)
{
    return directory + iniFileName;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file as the settings see it.
struct IniLine
{
    enum Kind { Blank, Comment, Section, Key, Other };
    Kind kind = Other;
    QString name; // of the section or the key
    QString value;
};

IniLine parseLine(const QString &line)
{
    const QString text = trimBlanks(line);
    if (text.isEmpty())
        return {IniLine::Blank, {}, {}};
    if (text.front() == u';' || text.front() == u'#')
        return {IniLine::Comment, {}, {}};
    if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return {};
        return {IniLine::Section, trimBlanks(text.mid(1, close - 1)), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return {};
    return {IniLine::Key, trimBlanks(text.left(equals)), trimBlanks(text.mid(equals + 1))};
}

// The file's bytes as text: a byte-order mark names the encoding; without one the text is
// UTF-8, and a line that is not valid UTF-8 was written in Latin-1 by an older editor.
std::optional<QString> decode(const QByteArray &data)
{
    if (const auto marked = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*marked);
        const QString text = decoder.decode(data);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringList lines;
    for (const QByteArray &raw : data.split('\n')) {
        QStringDecoder lineDecoder(QStringConverter::Utf8);
        const QString line = lineDecoder.decode(raw);
        lines << (lineDecoder.hasError() ? QString::fromLatin1(raw) : line);
    }
    return lines.join(u'\n');
}

// The settings file as lines of text. A write changes or adds the one line of its key and
// keeps every other line (comments, keys of others, lines it cannot make sense of) as and
// where it was.
class IniDocument
{
public:
    enum class State { Missing, Readable, Unreadable };

    static IniDocument load(const QString &path)
    {
        IniDocument doc;
        const QFileInfo info(path);
        if (!info.exists())
            return doc;
        doc.m_state = State::Unreadable;
        QFile file(path);
        if (info.isDir() || !file.open(QIODevice::ReadOnly))
            return doc;
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return doc;
        const std::optional<QString> text = decode(data);
        // Binary data is no settings file, whatever else it may hold.
        if (!text || text->contains(QChar(0)))
            return doc;
        QStringList lines = text->split(u'\n');
        if (lines.last().isEmpty()) // after the last line break, or an empty file
            lines.removeLast();
        bool settings = false;
        bool other = false;
        for (QString &line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            const IniLine::Kind kind = parseLine(line).kind;
            settings = settings || kind == IniLine::Section || kind == IniLine::Key;
            other = other || kind == IniLine::Other;
        }
        // Text without a single section or key is something else that only bears the name.
        if (other && !settings)
            return doc;
        doc.m_lines = lines;
        doc.m_state = State::Readable;
        return doc;
    }

    State state() const { return m_state; }

    std::optional<QString> value(const QString &section, const QString &key) const
    {
        const qsizetype line = find(section, key).key;
        if (line < 0)
            return std::nullopt;
        return parseLine(m_lines.at(line)).value;
    }

    void setValue(const QString &section, const QString &key, const QString &value)
    {
        const Position at = find(section, key);
        if (at.key >= 0) {
            // The key keeps the spelling the file gave it.
            m_lines[at.key] = parseLine(m_lines.at(at.key)).name + u'=' + value;
        } else if (at.insert >= 0) {
            m_lines.insert(at.insert, key + u'=' + value);
        } else {
            if (!m_lines.isEmpty() && parseLine(m_lines.last()).kind != IniLine::Blank)
                m_lines.append(QString());
            m_lines << u'[' + section + u']' << key + u'=' + value;
        }
    }

    QByteArray toUtf8() const
    {
        QByteArray out;
        for (const QString &line : m_lines)
            out += line.toUtf8() + '\n';
        return out;
    }

private:
    struct Position
    {
        qsizetype key = -1; // the key's line; the last one counts when a key appears twice
        qsizetype insert = -1; // where a new key of the section goes: after its last key
    };

    Position find(const QString &section, const QString &key) const
    {
        Position at;
        // Keys above the first section line belong to the section without a name.
        bool inSection = section.isEmpty();
        if (inSection)
            at.insert = 0;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const IniLine line = parseLine(m_lines.at(i));
            if (line.kind == IniLine::Section) {
                inSection = sameName(line.name, section);
                if (inSection)
                    at.insert = i + 1;
            } else if (line.kind == IniLine::Key && inSection) {
                at.insert = i + 1;
                if (sameName(line.name, key))
                    at.key = i;
            }
        }
        return at;
    }

    State m_state = State::Missing;
    QStringList m_lines;
};

std::optional<QString> readRaw(const QString &directory, const QString &section, const QString &key)
{
    return IniDocument::load(filePath(directory)).value(section, key);
}

// Written to a temporary file that replaces the old one in one rename, so a crash never
// leaves half a settings file. A full disk may show only when the buffer is flushed, so
// the flush is checked before the rename: a failed write never replaces the old file.
bool replaceFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    const QFileDevice::Permissions mode = privateModeFor(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before a byte is written: the file holds the server password.
    file.setPermissions(mode);
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeRaw(const QString &directory, const QString &section, const QString &key,
              const QString &value)
{
    // A line break would end the value's line early; the rest would become a line of its own.
    if (value.contains(u'\n') || value.contains(u'\r') || value.contains(QChar(0)))
        return false;
    const QString path = filePath(directory);
    const QFileInfo info(path);
    // A read-only settings file stays untouched (also for root): the atomic replace
    // below would otherwise overwrite it through the folder's write permission.
    const auto writeBits
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & writeBits)))
        return false;
    IniDocument doc = IniDocument::load(path);
    // What cannot be read is not replaced by the little that one write knows.
    if (doc.state() == IniDocument::State::Unreadable)
        return false;
    doc.setValue(section, key, value);
    return replaceFile(path, doc.toUtf8());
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

bool iniWriteString(const QString &directory, const QString &section, const QString &key,
                    const QString &value)
{
    if (trimBlanks(directory).isEmpty())
        return false;
    return writeRaw(directory, section, key, value);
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

bool iniFileUnreadable(const QString &directory)
{
    return IniDocument::load(filePath(directory)).state() == IniDocument::State::Unreadable;
}

bool iniSetAsideUnreadable(const QString &directory)
{
    const QString path = filePath(directory);
    if (IniDocument::load(path).state() != IniDocument::State::Unreadable)
        return true;
    // A folder in the file's place is the user's, not a file to move.
    if (!QFileInfo(path).isFile())
        return false;
    const QString backup = path + QStringLiteral(".bak");
    QFile::remove(backup);
    return QFile::rename(path, backup);
}
