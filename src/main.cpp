// Palunka: one shopping list per market, kept in a local SQLite file or on a MySQL server.
#include "TForm1.h"
#include "appidentity.h"
#include "dialogs.h"
#include "tdm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();

    // Every dialog speaks German, buttons included, whatever the system's language.
    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    // Prices follow the user's regional settings; without any (the C locale) the German
    // format of the program's texts is the natural choice.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QtDialogs dialogs;
    TForm1 form(dialogs);
    dialogs.setParent(&form);
    if (form.fatalError)
        return 1;
    if (form.alreadyRunning)
        return 0;
    TDM dataModule;
    DM = &dataModule;
    form.show();
    const int result = QApplication::exec();
    DM = nullptr;
    return result;
}
