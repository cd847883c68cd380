#pragma once

#include "formfixture.h"

#include <QString>

#include <memory>

// Tests that run on both stores: a bool column "server" in the _data() table, and
// STORE_FIXTURE(f, prices) at the start of the test function, which skips (or fails in
// CI) a server row when no test server is configured and starts the window.
void addStoreColumn();
void addStoreRows(); // the rows "local" and "server"
std::unique_ptr<FormFixture> storeFixture(bool server, bool prices);

#define STORE_FIXTURE(f, prices)                                                                   \
    QFETCH(bool, server);                                                                          \
    if (server) {                                                                                  \
        REQUIRE_SERVER(env);                                                                       \
        Q_UNUSED(env);                                                                             \
    }                                                                                              \
    const auto f##Ptr = storeFixture(server, prices);                                              \
    FormFixture &f = *f##Ptr;                                                                      \
    f.start();

// Makes the active store of a fixture reject statements: a trigger on table palist that
// aborts every `event` (INSERT, UPDATE or DELETE) for which `condition` holds, written
// with NEW./OLD. as both dialects take them.
void rejectOnPalist(FormFixture &f, const QString &event, const QString &condition);

// Every row of table palist as one text per row, ordered by nr, for before/after checks.
QString palistDump(FormFixture &f);

// Many entries of one market in one statement, with numbers first..first+count-1 and
// names made from the number ("Artikel 00042").
void addManyEntries(FormFixture &f, const QString &markt, int first, int count);
