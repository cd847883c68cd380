#pragma once

#include <QString>

#include <stdexcept>

// A statement the store rejected, carrying the store's own error text. Caught only at
// the boundary of a user's action, where the text is shown.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString &text() const { return m_text; }
    // Puts what the user was doing in front of the store's text, keeping the error's kind
    // for a rethrow.
    void prependContext(const QString &context) { m_text = context + m_text; }

private:
    QString m_text;
};

// The local database file cannot be opened or is no database. The program cannot go
// on without it.
class LocalFileError : public StoreError
{
public:
    LocalFileError(const QString &path, const QString &detail)
        : StoreError(QStringLiteral("Die lokale Datenbank „%1“ kann nicht geöffnet werden.\n%2")
                         .arg(path, detail))
        , m_path(path)
    { }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
