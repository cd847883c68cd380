// palunka-bench list: the time of one ShowDatas against walking the same SELECT bare.
#include "bench.h"

namespace bench {

int runList(int, char **)
{
    Report report;
    report.skip("not measured yet");
    return report.finish();
}

} // namespace bench
