#pragma once

#include "store.h"

#include <functional>

// Copies the whole data set (tables tabMarkt and tabListe, every nr kept) between the
// local file and the server. tabStandard is neither copied nor emptied. Each copy is all
// or nothing on its target: a failure part-way throws StoreError and leaves the target's
// tables exactly as they were. Both need the server to be the active store.
namespace transfer {

// Called after each batch of rows has been written to the target (tests use it to break
// the connection in the middle of a copy).
using BatchHook = std::function<void()>;

// The server's data replaces the local file's ("Daten von PC auf Handy").
void serverToLocal(Store &store, const BatchHook &afterBatch = {});

// The local file's data replaces the server's ("Daten von Handy auf PC").
void localToServer(Store &store, const BatchHook &afterBatch = {});

} // namespace transfer
