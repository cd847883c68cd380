// The settings file routines and the password scrambling.
#include "fulldisk.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Each test function works inside one temporary directory that lives as long as the test object;
// init clears the settings file and its backup before every function and data row, so no test sees
// another's file.
class TestSettingsFile : public QObject
{
    Q_OBJECT

    QString dir() const { return m_dir.path() + u'/'; }
    // The routines get dir() with its trailing slash and, as blankDirectory checks, put the file
    // name from iniFileName straight after it, so this is the file they read and write.
    QString path() const { return dir() + "palunka.ini"; }
    QByteArray content() const
    {
        QFile f(path());
        // A missing file and an empty one both give an empty array here; tests that must tell them
        // apart check QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &data)
    {
        QFile f(path());
        // A failing QVERIFY inside this helper records the failure and returns from the helper
        // only; the calling test function goes on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        // The settings routines take their file name from this global, so it is set before any
        // routine runs.
        iniFileName = QStringLiteral("palunka.ini");
        QFile::remove(path());
        QFile::remove(path() + ".bak");
    }

    void readsWithoutFileYieldDefaultsAndCreateNothing()
    {
        // None of these reads may create the file; each returns the default passed in.
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 45);
        QCOMPARE(iniReadInt64(dir(), settingsSection, "focusbar", 4284782061LL), 4284782061LL);
        QCOMPARE(iniReadString(dir(), settingsSection, "server", "localhost"),
                 QString("localhost"));
        QVERIFY(!QFile::exists(path()));
    }

    void firstWriteCreatesFileWithSection()
    {
        QVERIFY(iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        // The exact bytes: a first write gives the section header, then the key, with bare line
        // feeds and no byte-order mark.
        QCOMPARE(content(), QByteArray("[settings]\nuseMySql=1\n"));
        QCOMPARE(iniReadInteger(dir(), settingsSection, "useMySql", 0), 1);
    }

    void valuesRoundTrip()
    {
        iniWriteString(dir(), settingsSection, "user", "  Jörg ");
        iniWriteInteger(dir(), settingsSection, "zeilenhöhe", 60);
        iniWriteInt64(dir(), settingsSection, "big", -1234567890123LL);
        QVERIFY(iniWriteColor(dir(), settingsSection, "colorheader", 0xFF000000));
        // Reading trims the value: "  Jörg " comes back as "Jörg", while the file keeps the blanks
        // as written.
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("Jörg"));
        QVERIFY(content().contains("user=  J\xc3\xb6rg \n")); // written as given
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 60);
        QCOMPARE(iniReadInt64(dir(), settingsSection, "big", 0), -1234567890123LL);
        // Keys are stored as UTF-8 as they stand; colours as unsigned decimals.
        QVERIFY(content().contains("zeilenhöhe=60"));
        // 0xFF000000 is 4278190080, beyond the range of a signed 32-bit int, so the colour is
        // written as an unsigned decimal.
        QVERIFY(content().contains("colorheader=4278190080"));
        QCOMPARE(iniReadColor(dir(), settingsSection, "colorheader", 0), 0xFF000000u);
    }

    void colourStoredAsUnsignedDecimal()
    {
        // Both values name the same kind of colour, one unsigned and one signed; the reads must
        // give the same result either way.
        writeFile("[settings]\ncellbackground=4294309340\nfocusbar=-10185235\n");
        QCOMPARE(iniReadColor(dir(), settingsSection, "cellbackground", 0), 0xFFF5F5DCu);
        // Another program may have written the signed form: the low 32 bits count.
        QCOMPARE(iniReadColor(dir(), settingsSection, "focusbar", 0), 0xFF6495EDu);
    }

    void integersThatDoNotConvertYieldDefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("letters") << QByteArray("abc");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("decimal") << QByteArray("4.5");
        // 4294967296 is 2^32, one past the largest unsigned 32-bit value, so it cannot become an
        // int and the default wins.
        QTest::newRow("too big for 32 bits") << QByteArray("4294967296");
    }
    void integersThatDoNotConvertYieldDefault()
    {
        QFETCH(QByteArray, stored);
        writeFile("[settings]\nzeilenhöhe=" + stored + "\n");
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 45);
    }

    void repairsMisdecodedText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // Each row stores U+00C3 followed by one more character and expects a single character
        // whose code is the second one's plus 64: 188 gives 252 (ü), 164 gives 228 (ä), and 'a'
        // (97) gives 161.
        QTest::newRow("u umlaut") << QString(QChar(0xC3)) + QChar(188) << QString(QChar(252));
        QTest::newRow("a umlaut in a word")
            << "K" + QString(QChar(0xC3)) + QChar(164) + "se" << QString("Käse");
        QTest::newRow("letter a becomes inverted exclamation")
            << QString(QChar(0xC3)) + "a" << QString(QChar(161));
        // With nothing after it, U+00C3 is kept unchanged.
        QTest::newRow("lone A tilde stays") << QString(QChar(0xC3)) << QString(QChar(0xC3));
    }
    void repairsMisdecodedText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        iniWriteString(dir(), settingsSection, "server", stored);
        QCOMPARE(iniReadString(dir(), settingsSection, "server", ""), read);
    }

    void latin1FileIsReadNotLost()
    {
        // The byte F6 on its own is not valid UTF-8, so the line has to be read as Latin-1 to come
        // back as "Jörg".
        writeFile("[settings]\nuser=J\xF6rg\n");
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("Jörg"));
    }

    // Files written by other editors: Windows line ends, a byte-order mark, or Latin-1,
    // where even the key zeilenhöhe has its umlaut in Latin-1. A write turns the file into
    // UTF-8 and keeps what it held.
    void otherEncodingsAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("[settings]\r\nuser=Jörg\r\nzeilenhöhe=60\r\n");
        // WriteBom puts the byte-order mark in front of the encoded text, the form other editors
        // leave behind.
        const auto withBom = [&text](QStringConverter::Encoding encoding) {
            QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(text));
        };
        QTest::newRow("UTF-16 LE with byte-order mark") << withBom(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE with byte-order mark") << withBom(QStringConverter::Utf16BE);
        QTest::newRow("UTF-8 with byte-order mark") << withBom(QStringConverter::Utf8);
        // In Latin-1 the key itself carries a one-byte umlaut, so the key lookup depends on
        // decoding the file correctly before comparing.
        QTest::newRow("Latin-1") << text.toLatin1();
    }
    void otherEncodingsAreRead()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        QVERIFY(!iniFileUnreadable(dir()));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("Jörg"));
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 60);
        QVERIFY(iniWriteInteger(dir(), settingsSection, "zeilenhöhe", 70));
        // After the write the whole file is UTF-8 without a byte-order mark and with bare line
        // feeds; the carriage returns are gone, but every key and value is kept.
        QCOMPARE(content(), QByteArray("[settings]\nuser=J\xc3\xb6rg\nzeilenh\xc3\xb6he=70\n"));
    }

    // A write changes the line of its key, or adds one after the section's last key;
    // every other line stays where it was, even one that means nothing to the program.
    void handEditedLinesStayWhereTheyWere()
    {
        writeFile("; Palunka, von Hand gepflegt\n"
                  "[settings]\n"
                  "server = db.example.org\n"
                  "; f\xfcrs Tablet\n"
                  "Zeilenh\xf6he=60\n"
                  "lieblingsmarkt=B\xe4"
                  "ckerei\n"
                  "Notiz ohne Gleichheitszeichen\n"
                  "\n"
                  "; die Farben der anderen\n"
                  "[andere]\n"
                  "farbe=rot\n"
                  "; Ende\n");
        // The file spells the key "Zeilenhöhe" with a capital Z and puts blanks around one equals
        // sign; both reads still succeed.
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 60);
        QCOMPARE(iniReadString(dir(), settingsSection, "server", ""), QString("db.example.org"));
        QVERIFY(iniWriteInteger(dir(), settingsSection, "zeilenhöhe", 70));
        QVERIFY(iniWriteString(dir(), settingsSection, "useMySql", "1"));
        QVERIFY(iniWriteString(dir(), "neu", "a", "b"));
        // Expected result: the Latin-1 comment and value are re-encoded as UTF-8; the changed key
        // stays on its own line; useMySql comes right after lieblingsmarkt, the section's last key
        // line, and before the line without an equals sign; and the new section [neu] is appended
        // after a blank line.
        QCOMPARE(content(),
                 QByteArray("; Palunka, von Hand gepflegt\n"
                            "[settings]\n"
                            "server = db.example.org\n"
                            "; f\xc3\xbcrs Tablet\n"
                            "Zeilenh\xc3\xb6he=70\n"
                            "lieblingsmarkt=B\xc3\xa4"
                            "ckerei\n"
                            "useMySql=1\n"
                            "Notiz ohne Gleichheitszeichen\n"
                            "\n"
                            "; die Farben der anderen\n"
                            "[andere]\n"
                            "farbe=rot\n"
                            "; Ende\n"
                            "\n"
                            "[neu]\n"
                            "a=b\n"));
    }

    void unreadableFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        static const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR[settings]\nx=1\n";
        // sizeof minus one drops the literal's terminating zero, and the pointer-and-size
        // constructor keeps the embedded zero bytes that the plain char pointer constructor would
        // stop at.
        QTest::newRow("binary") << QByteArray(picture, sizeof(picture) - 1);
        QTest::newRow("control bytes, no settings")
            << QByteArray("\x01\x02 garbage \xff\xfe\n==\n[[");
        QTest::newRow("text without a section or key") << QByteArray("Milch\nBrot\n");
        QStringEncoder utf16(QStringConverter::Utf16LE);
        // Without a byte-order mark, UTF-16 text is not recognised and counts as unreadable.
        QTest::newRow("UTF-16 without byte-order mark")
            << QByteArray(utf16.encode(u"[settings]\nuser=anna\n"));
    }
    void unreadableFileIsLeftAsItIs()
    {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        QVERIFY(iniFileUnreadable(dir()));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", "root"), QString("root"));
        QCOMPARE(iniReadInteger(dir(), settingsSection, "useMySql", 0), 0);
        // While the file is unreadable every write refuses, so settings it might hold are never
        // overwritten.
        QVERIFY(!iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        QVERIFY(!iniWriteString(dir(), settingsSection, "user", "anna"));
        QCOMPARE(content(), bytes);

        // Set aside, it makes room for a new file.
        QVERIFY(iniSetAsideUnreadable(dir()));
        QVERIFY(!QFile::exists(path()));
        QFile backup(path() + ".bak");
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), bytes);
        QVERIFY(iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        QCOMPARE(content(), QByteArray("[settings]\nuseMySql=1\n"));
        QVERIFY(!iniFileUnreadable(dir()));
    }

    void settingsWithoutValuesAreNoUnreadableFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("blank lines") << QByteArray("\n \n");
        QTest::newRow("comments only") << QByteArray("; noch leer\n# auch\n");
        QTest::newRow("another section only") << QByteArray("[andere]\n");
    }
    void settingsWithoutValuesAreNoUnreadableFile()
    {
        QFETCH(QByteArray, bytes);
        // A missing file is not unreadable either.
        QVERIFY(!iniFileUnreadable(dir())); // no file at all
        writeFile(bytes);
        QVERIFY(!iniFileUnreadable(dir()));
        // Nothing needs setting aside here: the call still reports success, but it makes no
        // backup.
        QVERIFY(iniSetAsideUnreadable(dir()));
        QVERIFY(!QFile::exists(path() + ".bak"));
        QVERIFY(iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        // The write keeps the earlier bytes and adds the settings section after them.
        QVERIFY(content().startsWith(bytes));
        QVERIFY(content().endsWith("[settings]\nuseMySql=1\n"));
    }

    // The temporary file of the save can be created, but the disk takes no byte, or fills
    // up half-way: every write reports the failure and the old file stays whole.
    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<int>("bytesLeft");
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("disk fills during the write") << 24;
    }
    void fullDiskKeepsTheFile()
    {
        QFETCH(int, bytesLeft);
        const QByteArray before = "[settings]\nserver=db.example.org\nuser=anna\n"
                                  "colorheader=4278190080\n";
        writeFile(before);
        {
            // FullDisk lives only inside this block; the write after the block runs with room on
            // the disk again.
            FullDisk full(bytesLeft);
            QVERIFY(!iniWriteString(dir(), settingsSection, "user", "bernd"));
            QVERIFY(!iniWriteInteger(dir(), settingsSection, "useMySql", 1));
            QVERIFY(!iniWriteColor(dir(), settingsSection, "colorheader", 0xFFFF0000));
        }
        QCOMPARE(content(), before);
        // A failed save must not leave its temporary file or a backup behind.
        QCOMPARE(QDir(dir()).entryList(QDir::Files), QStringList({"palunka.ini"}));
        // With room again, the write goes through.
        QVERIFY(iniWriteString(dir(), settingsSection, "user", "bernd"));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("bernd"));
    }

    void blankDirectory()
    {
        // A directory of blanks gives an empty string rather than the default.
        QCOMPARE(iniReadString("   ", settingsSection, "server", "localhost"), QString());
        iniWriteString(" \t", settingsSection, "server", "x");
        QVERIFY(!QFile::exists(" \tpalunka.ini"));
    }

    void unknownKeysAndSectionsAreKept()
    {
        writeFile("[other]\nfoo=bar\n\n[settings]\nuser=root\ncustom=42\n");
        iniWriteString(dir(), settingsSection, "user", "anna");
        const QByteArray c = content();
        QVERIFY(c.contains("[other]\nfoo=bar"));
        QVERIFY(c.contains("custom=42"));
        QVERIFY(c.contains("user=anna"));
    }

    void writeFailuresAreSwallowed()
    {
        writeFile("[settings]\nuser=root\n");
        // With the file read-only, every write must fail and leave the content as it was.
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QVERIFY(!iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        iniWriteString(dir(), settingsSection, "user", "x");
        QCOMPARE(content(), QByteArray("[settings]\nuser=root\n"));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("root"));
        // Write permission comes back here so the next init can remove the file.
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A directory that does not exist makes the write fail; it is not created.
        QVERIFY(!iniWriteInt64(m_dir.path() + "/missing/", settingsSection, "a", 1));
    }

    void scrambleExamples_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::newRow("abc") << "abc"
                             << ":651#:751#:851#>~*#<";
        QTest::newRow("euro sign") << QStringLiteral("€") << ":9018-#>~*#<";
        // Empty and all-blank input give the same stored text, because the text is trimmed first.
        QTest::newRow("empty") << ""
                               << ">~*#<";
        QTest::newRow("blanks only") << "   "
                                     << ">~*#<";
        QTest::newRow("trimmed before scrambling") << " a "
                                                   << ":851#>~*#<";
    }
    void scrambleExamples()
    {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QCOMPARE(scrambleText(plain), stored);
        // The round trip is checked against the trimmed plain text, since blanks around it are not
        // kept.
        QCOMPARE(readStoredPassword(stored), plain.trimmed());
    }

    void passwordsRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "forlimast";
        // Covers quotes, semicolons, hashes, backslashes, multi-byte characters and both marker
        // forms; all must survive scrambling and the settings file unchanged.
        QTest::newRow("awkward") << QStringLiteral("a'b\"c;d#e:f\\g ß ü € 😀 <#*~>");
        QTest::newRow("markers") << "<~*#>x<#*~>";
        QTest::newRow("inner blanks") << "two words";
    }
    void passwordsRoundTrip()
    {
        QFETCH(QString, password);
        QCOMPARE(readStoredPassword(scrambleText(password)), password);
        // Through the file as well.
        iniWriteString(dir(), settingsSection, "pwd", scrambleText(password));
        // The scrambled text goes through the file as a value, so none of its characters may be
        // lost or changed on the way.
        QCOMPARE(readStoredPassword(iniReadString(dir(), settingsSection, "pwd", "")), password);
    }

    void unscrambleOfOtherInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("read");
        // Input that does not start with the marker is not rejected; it comes back reversed.
        QTest::newRow("not scrambled comes back reversed") << "abc"
                                                           << "cba";
        QTest::newRow("default password") << "forlimast"
                                          << "tsamilrof";
        // Each of the rows below is malformed scrambled text, and each one reads back as an empty
        // string.
        QTest::newRow("marker not at the start") << "x>~*#<:651#"
                                                 << "";
        QTest::newRow("group is no number") << ":x#>~*#<"
                                            << "";
        QTest::newRow("hash without colon") << "1#>~*#<"
                                            << "";
        QTest::newRow("colon before hash") << "#1:>~*#<"
                                           << "";
        QTest::newRow("empty group") << ":#>~*#<"
                                     << "";
    }
    void unscrambleOfOtherInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, read);
        QCOMPARE(readStoredPassword(input), read);
    }

    void stripRemovesOneMarker()
    {
        QCOMPARE(stripScrambleMarker("<~*#>abc"), QString("abc"));
        QCOMPARE(stripScrambleMarker("<#*~>abc"), QString("abc"));
        // Only one leading marker is removed; a second one stays in place.
        QCOMPARE(stripScrambleMarker("<~*#><~*#>a"), QString("<~*#>a"));
        QCOMPARE(stripScrambleMarker("abc"), QString("abc"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
