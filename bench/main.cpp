// palunka-bench: measures the program's real code paths on generated data, each against
// an anchor (the same work done the plainest way) in the same run.
//   palunka-bench COMMAND     runs one group of measurements
//   palunka-bench             lists the commands
#include "bench.h"

#include <QApplication>
#include <cstring>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc >= 2) {
        for (int i = 0; i < bench::commandCount; ++i) {
            if (std::strcmp(argv[1], bench::commands[i].name) == 0)
                return bench::commands[i].run(argc, argv);
        }
    }
    bench::out() << "usage: palunka-bench COMMAND\n";
    for (int i = 0; i < bench::commandCount; ++i)
        bench::out() << "  " << bench::commands[i].name << "  " << bench::commands[i].help << "\n";
    bench::out().flush();
    return argc >= 2 ? 2 : 0;
}
