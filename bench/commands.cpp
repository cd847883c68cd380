// The commands of palunka-bench, one line each.
#include "bench.h"

namespace bench {

// Defined in the command files; declared here only so that the table below can point at them.
int runList(int argc, char **argv);
int runSort(int argc, char **argv);
int runCopy(int argc, char **argv);
int runUndo(int argc, char **argv);
int runLive(int argc, char **argv);
int runSuggest(int argc, char **argv);
int runCsv(int argc, char **argv);

// The strings are literals with static storage, so the const char * members stay valid for the
// whole run of the program.
const Command commands[] = {
    {"list", "ShowDatas against a bare walk of the same SELECT, N = 1,000 to 100,000", runList},
    {"sort", "sort and move in a list against the store's own rewrite, N = 1,000/10,000", runSort},
    {"copy",
     "both data copies (with their backups) and the restore of a backup against each store's bulk "
     "load, N = 10,000 and 100,000",
     runCopy},
    {"live", "the server's change check and the sort's check against a changed list", runLive},
    {"undo", "recording for undo on against off, and undo against its command, N = 10,000",
     runUndo},
    {"suggest",
     "suggestions while typing with 100,000 entries against a bare SELECT ... LIKE ... LIMIT 8, "
     "and reading the item memory",
     runSuggest},
    {"csv", "CSV export and import of 100,000 entries against the store's bulk load", runCsv},
};
// Counted from the array itself, so adding or removing a row needs no other change: seven rows
// give 7.
const int commandCount = int(sizeof(commands) / sizeof(commands[0]));

} // namespace bench
