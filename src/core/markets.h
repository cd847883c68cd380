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
    // The market's entries (under its stored name, or under the same name as the
    // duplicate test sees it) take the new name too, in the same transaction.
    void rename(qlonglong nr, const QString &newName);
    // Deletes the market and its entries (found as for rename) in one transaction.
    void removeWithEntries(qlonglong nr);
    // Moves market fromNr to the place of toNr: the numbers stay, the names between the
    // two shift by one place. Returns false, changing nothing, when either is gone.
    bool move(qlonglong fromNr, qlonglong toNr);
    // Replaces all markets by the default ones, numbered 1 onwards.
    void setDefaults();

    static const QStringList defaultNames;

private:
    std::optional<QString> nameOf(qlonglong nr);
    // The numbers of the entries of a market stored as storedName.
    std::vector<qlonglong> entriesOf(const QString &storedName);
    // Runs statement (an UPDATE or DELETE on tabListe without its WHERE) with values for the
    // entries numbered nrs.
    void onEntries(const QString &statement, const QVariantList &values,
                   const std::vector<qlonglong> &nrs);

    Store &m_store;
};
