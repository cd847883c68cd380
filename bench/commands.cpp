// The commands of palunka-bench, one line each.
#include "bench.h"

namespace bench {

int runList(int argc, char **argv);

const Command commands[] = {
    {"list", "ShowDatas against a bare walk of the same SELECT, N = 1,000 to 100,000", runList},
};
const int commandCount = int(sizeof(commands) / sizeof(commands[0]));

} // namespace bench
