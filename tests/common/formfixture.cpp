/*
 * Drives a real main window in tests: the constructor prepares the settings in a temporary
 * directory, start() creates and shows the window, and the helpers seed the store, click market
 * buttons and grid cells, and read the grid back. Each click and key press is followed by rounds
 * of event processing, so queued steps have run before the test checks anything.
 */
#include "formfixture.h"
#include "globals.h"
#include "inifile.h"
#include "roundrect.h"
#include "storecases.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QWindow>

FormFixture::FormFixture(const std::optional<ServerEnv> &server, bool prices)
{
    useGermanLocale();
    iniFileName = QStringLiteral("palunka.ini");
    if (server) {
        dropServerTables(*server);
        writeServerSettings(dir(), *server);
    }
    if (prices)
        iniWriteInteger(dir(), settingsSection, QStringLiteral("enablepreise"), 1);
}

FormFixture::~FormFixture()
{
    // The window goes first, while the dialogs and the temporary directory it was given still
    // exist.
    m_form.reset();
}

void FormFixture::setSetting(const QString &key, const QString &value)
{
    iniFileName = QStringLiteral("palunka.ini");
    iniWriteString(dir(), settingsSection, key, value);
}

TForm1 &FormFixture::start()
{
    m_form = std::make_unique<TForm1>(dialogs, m_dir.path());
    // Closing the window only records the quit, so the test process keeps running.
    m_form->quitApplication = [this] { quitCalled = true; };
    m_form->show();
    (void)QTest::qWaitForWindowExposed(m_form.get());
    settle();
    return *m_form;
}

void FormFixture::addMarkets(const QStringList &names)
{
    seedMarkets(m_form->store, names);
    m_form->ShowMarktButtons();
}

qlonglong FormFixture::addEntry(const QString &markt, const QString &name, int menge, double preis,
                                int urgent, int isdone)
{
    return seedEntry(m_form->store, markt, name, menge, preis, urgent, isdone);
}

QStringList FormFixture::column(const QString &sql)
{
    return ::column(m_form->store, sql);
}

RoundRect *FormFixture::marketButton(const QString &name)
{
    // A market's button and label share an index; a missing label is skipped, and an unknown name
    // gives null.
    for (qsizetype i = 0; i < m_form->marktButtons.size(); ++i) {
        if (m_form->marktLabels[i] && m_form->marktLabels[i]->text() == name)
            return m_form->marktButtons[i];
    }
    return nullptr;
}

void FormFixture::clickMarket(const QString &name)
{
    RoundRect *button = marketButton(name);
    // On failure QVERIFY2 fails the test and returns before any click.
    QVERIFY2(button, qPrintable("no market button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void FormFixture::clickCell(int row, int column)
{
    QTableView *grid = m_form->sgd_palist;
    const QModelIndex index = grid->model()->index(row, column);
    // Scrolled into view first, so the cell's rectangle lies inside the viewport the click is sent
    // to.
    grid->scrollTo(index);
    const QRect rect = grid->visualRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

void FormFixture::settle()
{
    // Several rounds, so steps queued by steps that just ran get their turn too.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QStringList FormFixture::gridColumn(int column)
{
    QStringList out;
    for (int r = 0; r < m_form->palist->rowCount(); ++r)
        out << m_form->palist->cell(r, column);
    return out;
}

bool activateWindow(QWidget *window)
{
    window->windowHandle()->requestActivate();
    // False when the window has not become active within QTest's default wait of five seconds.
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
