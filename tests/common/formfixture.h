#pragma once

#include "TForm1.h"
#include "scripteddialogs.h"
#include "testenv.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class RoundRect;

// A real main window on a temporary data directory, answering its questions from a
// script. With a ServerEnv the settings select the test server (its tables dropped
// first), otherwise the local file is the active store.
class FormFixture
{
public:
    explicit FormFixture(const std::optional<ServerEnv> &server = std::nullopt,
                         bool prices = false);
    ~FormFixture();

    // Writes settings before the window starts (call before start()).
    void setSetting(const QString &key, const QString &value);
    // Creates the window (FormCreate) and shows it (FormShow).
    TForm1 &start();

    TForm1 &form() { return *m_form; }
    TForm1 *operator->() { return m_form.get(); }
    QString dir() const { return m_dir.path() + u'/'; }

    // Data straight into the active store (through the window's store).
    void addMarkets(const QStringList &names);
    // Returns the new entry's nr.
    qlonglong addEntry(const QString &markt, const QString &name, int menge = 1, double preis = 0,
                       int urgent = 0, int isdone = 0);
    // One column of table palist (ordered by nr) as texts, for assertions.
    QStringList column(const QString &sql);

    RoundRect *marketButton(const QString &name);
    // Clicks a market button and lets the zero-delay steps run.
    void clickMarket(const QString &name);
    // Clicks the cell (row, column) of the list grid.
    void clickCell(int row, int column);
    // Lets queued zero-delay steps run.
    void settle();
    // The texts of one grid column, rows 0..n-1.
    QStringList gridColumn(int column);

    ScriptedDialogs dialogs;
    bool quitCalled = false;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
};

// Makes window the active one: window shortcuts reach only the active window. The window
// itself is asked: QWidget's own activateWindow does nothing to a main window whose screen
// over it is active.
bool activateWindow(QWidget *window);

// A key as the user presses it: to the widget with the focus in window (or to window), then
// the zero-delay steps run.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
