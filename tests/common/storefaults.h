#pragma once

#include <QString>

#include <functional>

class FormFixture;

// Makes the active store of a fixture reject statements: a trigger on table palist that
// aborts every `event` (INSERT, UPDATE or DELETE) for which `condition` holds, written
// with NEW./OLD. as both dialects take them.
void rejectOnPalist(FormFixture &f, const QString &event, const QString &condition);

// Every row of table palist as one text per row, ordered by nr, for before/after checks.
QString palistDump(FormFixture &f);

// Many entries of one market in one statement, with numbers first..first+count-1 and
// names made from the number ("Artikel 00042").
void addManyEntries(FormFixture &f, const QString &markt, int first, int count);
