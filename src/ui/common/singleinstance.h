#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running program per data folder: two of them on the same database would overwrite
// each other's changes. The first holds a lock file in the folder and listens on a local
// socket; a second start asks it through the socket to bring its window to the front.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Claimed, // this program runs on the folder now
        OtherRaised, // another one does and has been asked to show its window
        OtherUnreachable, // another one does and did not answer
    };

    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);

    // Takes the folder, or asks the program that has it to come to the front. A lock left
    // by a program that ended without removing it (a crash) is taken over.
    Outcome claim();

    static QString lockFileName() { return QStringLiteral("palunka.lock"); }
    // The local socket of the program that runs on dataDir.
    static QString socketName(const QString &dataDir);

Q_SIGNALS:
    // A second start on the same folder asks this one to show its window.
    void activationRequested();

private:
    void listen();
    bool askOtherToShow() const;

    QLockFile m_lock;
    QString m_socketName;
    QLocalServer m_server;
};
