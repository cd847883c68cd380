#pragma once

#include <QString>

#include <stdexcept>

// A statement the store rejected, carrying the store's own error text. Caught only at
// the boundary of a user's action, where the text is shown.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &text, int code = 0)
        : std::runtime_error(text.toStdString())
        , m_text(text)
        , m_code(code)
    { }
    const QString &text() const { return m_text; }
    // The store's own number of the error (the server's error number), 0 when it has none.
    int code() const { return m_code; }
    // Puts what the user was doing in front of the store's text, keeping the error's kind
    // for a rethrow.
    void prependContext(const QString &context) { m_text = context + m_text; }

private:
    QString m_text;
    int m_code;
};

// The server connection broke off (the server stopped, the network went away, a time-out).
// The server rolls back an open transaction; the next use of the server connects again.
class ConnectionLostError : public StoreError
{
public:
    ConnectionLostError(const QString &detail, int code)
        : StoreError(QStringLiteral("Die Verbindung zum Server ist unterbrochen: ") + detail, code)
    { }
};

// The server connection was lost and connecting again failed.
class ServerUnreachableError : public StoreError
{
public:
    ServerUnreachableError(const QString &detail, int code)
        : StoreError(
            QStringLiteral("Die Verbindung zum Server kann nicht wiederhergestellt werden: ")
                + detail,
            code)
    { }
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
