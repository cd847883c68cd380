#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray showRequest = "show\n";
const QByteArray showAnswer = "ok\n";

} // namespace

// The name stands for the folder, however it is written, and for the user.
QString SingleInstance::socketName(const QString &dataDir)
{
    QString folder = QFileInfo(dataDir).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir(dataDir).absolutePath();
    const QByteArray hash
        = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("palunka-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_lock(QDir(dataDir).filePath(lockFileName()))
    , m_socketName(socketName(dataDir))
{
    // The lock is held for as long as the program runs; only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine())
                    return;
                if (client->readLine() == showRequest) {
                    client->write(showAnswer);
                    client->flush();
                    Q_EMIT activationRequested();
                }
                client->disconnectFromServer();
            });
        }
    });
}

SingleInstance::Outcome SingleInstance::claim()
{
    if (m_lock.tryLock(0)) {
        listen();
        return Outcome::Claimed;
    }
    // A folder where no lock can be made at all (no rights, a full disk) is not taken by
    // anyone: opening the database there reports what is wrong.
    if (m_lock.error() != QLockFile::LockFailedError)
        return Outcome::Claimed;
    return askOtherToShow() ? Outcome::OtherRaised : Outcome::OtherUnreachable;
}

void SingleInstance::listen()
{
    // A socket left by a crashed holder of the lock is in the way; the lock says it is ours.
    QLocalServer::removeServer(m_socketName);
    // Without the socket the program runs all the same; a second start then only cannot
    // bring this window to the front.
    m_server.listen(m_socketName);
}

bool SingleInstance::askOtherToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(1000))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(3000))
        answer += socket.readAll();
    return answer == showAnswer;
}
