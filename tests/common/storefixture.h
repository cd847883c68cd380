#pragma once

#include "markets.h"
#include "shoppinglist.h"
#include "store.h"
#include "testenv.h"

#include <QTemporaryDir>

// A store without any window, on a temporary data directory: the local file, or with a
// ServerEnv the test server (its tables dropped first, the settings selecting it). The
// data layer works on it as the windows use it.
class StoreFixture
{
public:
    explicit StoreFixture(const std::optional<ServerEnv> &server = std::nullopt);
    QString dir() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir; // first: it outlives the store's connections

public:
    Store store;
    ShoppingList list {store};
    Markets markets {store};
};

// A second device on the same store: its own connections, to the server the settings
// written by a fixture name.
struct OtherDevice
{
    OtherDevice()
    {
        store.buildConnectString();
        store.connectStore();
    }
    Store store;
    ShoppingList list {store};
    Markets markets {store};
};

// In a test function with addStoreRows() data: the fixture on the row's store (a server
// row without a test server skips, or fails in CI).
#define LAYER_FIXTURE(s)                                                                           \
    FETCH_STORE(s##Server);                                                                        \
    StoreFixture s(s##Server);                                                                     \
    QCOMPARE(s.store.mysqlActive, s##Server.has_value());
