// The settings file routines and the password scrambling.
#include "globals.h"
#include "inifile.h"
#include "scramble.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject
{
    Q_OBJECT

    QString dir() const { return m_dir.path() + u'/'; }
    QString path() const { return dir() + "palunka.ini"; }
    QByteArray content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &data)
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        iniFileName = QStringLiteral("palunka.ini");
        QFile::remove(path());
    }

    void readsWithoutFileYieldDefaultsAndCreateNothing()
    {
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 45);
        QCOMPARE(iniReadInt64(dir(), settingsSection, "focusbar", 4284782061LL), 4284782061LL);
        QCOMPARE(iniReadString(dir(), settingsSection, "server", "localhost"),
                 QString("localhost"));
        QVERIFY(!QFile::exists(path()));
    }

    void firstWriteCreatesFileWithSection()
    {
        QVERIFY(iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        QCOMPARE(content(), QByteArray("[settings]\nuseMySql=1\n"));
        QCOMPARE(iniReadInteger(dir(), settingsSection, "useMySql", 0), 1);
    }

    void valuesRoundTrip()
    {
        iniWriteString(dir(), settingsSection, "user", "  Jörg ");
        iniWriteInteger(dir(), settingsSection, "zeilenhöhe", 60);
        iniWriteInt64(dir(), settingsSection, "big", -1234567890123LL);
        QVERIFY(iniWriteColor(dir(), settingsSection, "colorheader", 0xFF000000));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("Jörg"));
        QCOMPARE(iniReadInteger(dir(), settingsSection, "zeilenhöhe", 45), 60);
        QCOMPARE(iniReadInt64(dir(), settingsSection, "big", 0), -1234567890123LL);
        // Keys are stored as UTF-8 as they stand; colours as unsigned decimals.
        QVERIFY(content().contains("zeilenhöhe=60"));
        QVERIFY(content().contains("colorheader=4278190080"));
        QCOMPARE(iniReadColor(dir(), settingsSection, "colorheader", 0), 0xFF000000u);
    }

    void colourStoredAsUnsignedDecimal()
    {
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
        QTest::newRow("u umlaut") << QString(QChar(0xC3)) + QChar(188) << QString(QChar(252));
        QTest::newRow("a umlaut in a word")
            << "K" + QString(QChar(0xC3)) + QChar(164) + "se" << QString("Käse");
        QTest::newRow("letter a becomes inverted exclamation")
            << QString(QChar(0xC3)) + "a" << QString(QChar(161));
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
        writeFile("[settings]\nuser=J\xF6rg\n");
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("Jörg"));
    }

    void blankDirectory()
    {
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
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QVERIFY(!iniWriteInteger(dir(), settingsSection, "useMySql", 1));
        iniWriteString(dir(), settingsSection, "user", "x");
        QCOMPARE(content(), QByteArray("[settings]\nuser=root\n"));
        QCOMPARE(iniReadString(dir(), settingsSection, "user", ""), QString("root"));
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!iniWriteInt64(m_dir.path() + "/missing/", settingsSection, "a", 1));
    }

    void scrambleExamples_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::newRow("abc") << "abc"
                             << ":651#:751#:851#>~*#<";
        QTest::newRow("euro sign") << QStringLiteral("€") << ":9018-#>~*#<";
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
        QCOMPARE(readStoredPassword(stored), plain.trimmed());
    }

    void passwordsRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "forlimast";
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
        QCOMPARE(readStoredPassword(iniReadString(dir(), settingsSection, "pwd", "")), password);
    }

    void unscrambleOfOtherInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("read");
        QTest::newRow("not scrambled comes back reversed") << "abc"
                                                           << "cba";
        QTest::newRow("default password") << "forlimast"
                                          << "tsamilrof";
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
        QCOMPARE(stripScrambleMarker("<~*#><~*#>a"), QString("<~*#>a"));
        QCOMPARE(stripScrambleMarker("abc"), QString("abc"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
