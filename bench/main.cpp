// palunka-bench: measures the program's real code paths on generated data.
//   palunka-bench            lists the measurements
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "palunka-bench: no measurements yet\n";
    return 0;
}
