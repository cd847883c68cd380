/*
 * Prepares a store for tests: locale and names, then server tables and settings if a server is
 * given, then tables.
 */
#include "storefixture.h"
#include "globals.h"

StoreFixture::StoreFixture(const std::optional<ServerEnv> &server)
{
    useGermanLocale();
    useProgramNames(dir());
    if (server) {
        dropServerTables(*server);
        writeServerSettings(dir(), *server);
    }
    // Runs after writeServerSettings, so the connect string sees the settings written there.
    store.buildConnectString();
    store.connectStore();
    store.createTables();
}
