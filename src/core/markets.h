#pragma once

#include "store.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct Market
{
    qlonglong nr = 0;
    QString name;
};

// A market name as names are compared for duplicates: blanks trimmed, a to z upper-cased.
QString marketNameKey(const QString &name);

// Every statement on the markets (table tabMarkt), on the active store. Markets are
// addressed by their nr; a market's entries go with it when it is renamed or deleted.
class Markets
{
public:
    explicit Markets(Store &store)
        : m_store(store)
    { }

    // The markets in the order of their numbers.
    std::vector<Market> all();
    // The local file numbers the new market largest nr + 1, the server by its
    // auto-increment. Returns its nr.
    qlonglong add(const QString &name);
    // Each of the following acts on the market as the caller saw it (number and name)
    // and returns false, changing nothing, when the store no longer holds it so: a market
    // deleted, renamed or replaced meanwhile is never changed by mistake.

    // The market's entries (under its exact name, or under the same name as the duplicate
    // test sees it) take the new name too, in the same transaction.
    bool rename(const Market &market, const QString &newName);
    // Deletes the market and its entries (found as for rename) in one transaction.
    bool removeWithEntries(const Market &market);
    // Moves market `from` to the place of `to`: the numbers stay, the names between the
    // two shift by one place.
    bool move(const Market &from, const Market &to);
    // Replaces all markets by the default ones, numbered 1 onwards.
    void setDefaults();

    static const QStringList defaultNames;

private:
    std::optional<QString> nameOf(qlonglong nr);
    bool stillThere(const Market &market);
    // Keeps the market and its entries as they are before a command on them for undo;
    // returns the entries' numbers.
    std::vector<qlonglong> keepBefore(StepRecorder &step, const Market &market);
    // The numbers of the entries of a market stored as storedName.
    std::vector<qlonglong> entriesOf(const QString &storedName);
    // Runs statement (an UPDATE or DELETE on tabListe without its WHERE) with values for the
    // entries numbered nrs.
    void onEntries(const QString &statement, const QVariantList &values,
                   const std::vector<qlonglong> &nrs);

    Store &m_store;
};
