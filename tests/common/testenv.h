#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Where the tests find the private MariaDB that test.sh starts.
struct ServerEnv
{
    QString host, port, user, password, database;
};

// The test server from PALUNKA_TEST_MYSQL_*; nothing when unset. In CI (CI=true) a
// missing server fails the calling test instead of skipping it (see requireServer).
std::optional<ServerEnv> testServer();

// Writes a settings file into dir that selects the test server (useMySql 1).
void writeServerSettings(const QString &dir, const ServerEnv &server);

// Drops the program's tables on the test server, so every test starts from nothing.
void dropServerTables(const ServerEnv &server);

// The first column of a SELECT on the test server, read on a connection of its own.
QStringList serverColumn(const ServerEnv &server, const QString &sql);

// German number format for every test, whatever the machine's locale.
void useGermanLocale();

// In a Qt Test function: skips (or fails in CI) when no test server is configured.
#define REQUIRE_SERVER(var)                                                                        \
    const auto var##Opt = testServer();                                                            \
    if (!var##Opt) {                                                                               \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                   \
            QFAIL("PALUNKA_TEST_MYSQL_* not set: the test server is required in CI");              \
        QSKIP("no test server (PALUNKA_TEST_MYSQL_* not set)");                                    \
    }                                                                                              \
    const ServerEnv &var = *var##Opt;

// For tests that run on both stores: adds the _data() column "server" with the rows
// "local" and "server"; FETCH_STORE(var) then yields the server to use, or nothing.
void addStoreRows();

#define FETCH_STORE(var)                                                                           \
    QFETCH(bool, server);                                                                          \
    std::optional<ServerEnv> var;                                                                  \
    if (server) {                                                                                  \
        REQUIRE_SERVER(env_);                                                                      \
        var = env_;                                                                                \
    }
