// The data folder's files: settings written for their owner alone, and the per-user folder
// of older versions moved into the current one.
#include "datafiles.h"
#include "filemode.h"
#include "globals.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    // QVERIFY returns only from this helper, so a failed open stops the write but not the calling
    // test.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as empty, so the comparison shows the difference instead of failing
    // here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The usual umask, under which a new file would be readable by everyone.
        ::umask(022);
        // Global name that iniWriteString and iniReadString use, matching the palunka.ini paths
        // checked below.
        iniFileName = QStringLiteral("palunka.ini");
    }

    void settingsWriteKeepsTheFilePrivate_data()
    {
        // -1 means the settings file does not exist before the write.
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::addColumn<int>("after");
        QTest::newRow("new file") << -1 << 0600;
        QTest::newRow("readable by everyone") << 0644 << 0600;
        QTest::newRow("writable by the group") << 0660 << 0600;
        QTest::newRow("private") << 0600 << 0600;
    }
    void settingsWriteKeepsTheFilePrivate()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("palunka.ini");
        // An existing file first gets content and the given mode; the write must end at 0600
        // whether the mode was looser or already private.
        if (before >= 0) {
            writeFile(path, "[settings]\nserver=db\n");
            QVERIFY(setFileMode(path, before));
        }
        QVERIFY(iniWriteString(dir.path() + u'/', settingsSection, "pwd", "geheim"));
        QCOMPARE(fileMode(path), after);
        // Reading the value back shows that the tightened file still works as settings.
        QCOMPARE(iniReadString(dir.path() + u'/', settingsSection, "pwd", {}), "geheim");
    }

    void oldUserFolderMovesOnce()
    {
        QTemporaryDir root;
        const QString newDir = root.path() + "/Palunka";
        // The old folder is a subfolder of the same name inside the new one.
        const QString oldDir = newDir + "/Palunka";
        QVERIFY(QDir().mkpath(oldDir + "/backups"));
        writeFile(oldDir + "/palunka.db", "lists");
        writeFile(oldDir + "/palunka.ini", "[settings]\n");
        writeFile(oldDir + "/backups/palunka-20260101-120000-vor-kopie-vom-server.db", "old");

        // The message names both folders in full and must appear exactly once.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable("Palunka: Die Daten aus " + oldDir + " liegen jetzt in " + newDir + "."));
        // 3 matches the three files written, the backup among them.
        QCOMPARE(moveOldDataFolder(oldDir, newDir), 3);
        QCOMPARE(readFile(newDir + "/palunka.db"), QByteArray("lists"));
        QCOMPARE(readFile(newDir + "/palunka.ini"), QByteArray("[settings]\n"));
        QCOMPARE(QDir(newDir + "/backups").entryList(QDir::Files).size(), 1);
        // The old folder is removed once everything has moved.
        QVERIFY(!QFileInfo::exists(oldDir));

        // Once gone, the old folder is not looked for again.
        QCOMPARE(moveOldDataFolder(oldDir, newDir), 0);
        // The new folder holds only the moved entries; no copy of the old folder is left behind.
        QCOMPARE(QDir(newDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"backups", "palunka.db", "palunka.ini"}));
    }

    void oldUserFolderNeverReplacesNewerData()
    {
        QTemporaryDir root;
        const QString newDir = root.path() + "/Palunka";
        const QString oldDir = newDir + "/Palunka";
        QVERIFY(QDir().mkpath(oldDir));
        writeFile(oldDir + "/palunka.db", "old lists");
        writeFile(oldDir + "/palunka.ini", "[settings]\n");
        writeFile(newDir + "/palunka.db", "new lists");

        // Only the start of the message is checked here.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Palunka: Die Daten aus "));
        // Only palunka.ini moves; the newer palunka.db already in the new folder is kept.
        QCOMPARE(moveOldDataFolder(oldDir, newDir), 1);
        QCOMPARE(readFile(newDir + "/palunka.db"), QByteArray("new lists"));
        QCOMPARE(readFile(newDir + "/palunka.ini"), QByteArray("[settings]\n"));
        // What could not move stays where it was, and so does its folder.
        QCOMPARE(readFile(oldDir + "/palunka.db"), QByteArray("old lists"));
    }
};

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
