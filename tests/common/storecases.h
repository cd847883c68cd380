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

// Makes the active store reject statements: a trigger on table that aborts every `event`
// (INSERT, UPDATE or DELETE) for which `condition` holds, written with NEW./OLD. as both
// dialects take them.
void rejectOn(Store &store, const QString &table, const QString &event, const QString &condition);

// Every row of table palist as one text per row, ordered by nr, for before/after checks.
QString palistDump(Store &store);

// Many entries of one market in one statement, with numbers first..first+count-1 and
// names made from the number ("Artikel 00042").
void addManyEntries(Store &store, const QString &markt, int first, int count);

// Seeds the active store as another program might have written it (values bound): one
// entry with exactly these fields, numbered largest nr + 1; returns its nr.
qlonglong seedEntry(Store &store, const QString &markt, const QString &name, int menge = 1,
                    double preis = 0, int urgent = 0, int isdone = 0);
// Markets numbered largest nr + 1 onwards.
void seedMarkets(Store &store, const QStringList &names);
// The first column of a SELECT as texts.
QStringList column(Store &store, const QString &sql);
