#pragma once

#include "formfixture.h"

#include <QString>

// Tests that run on both stores: addStoreRows() (testenv.h) or, in tables with more
// columns, addStoreColumn() and rows of their own; STORE_FIXTURE(f, prices) at the start
// of the test function skips (or fails in CI) a server row without a test server, and
// starts the window on the chosen store.
void addStoreColumn();

#define STORE_FIXTURE(f, prices)                                                                   \
    FETCH_STORE(f##Server);                                                                        \
    FormFixture f(f##Server, prices);                                                              \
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
