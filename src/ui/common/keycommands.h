#pragma once

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// A command of a window on the keyboard: its keys, how the user reads them, and what it
// does. One table per window both binds the keys and lists them on the information panel.
template<class Window> struct KeyCommand
{
    QList<QKeySequence> keys;
    QString keyText; // as the user reads the keys: "Strg+N, Einfg"
    QString what; // what they do: "neuer Eintrag"
    // Runs the command; index tells which of the keys was pressed. Empty for keys bound
    // elsewhere, which are only listed.
    std::function<void(Window &, int index)> run;
    // Only while the window's list has the focus (keys that mean something else elsewhere,
    // such as Space and Enter in a text field or on a button).
    bool inList = false;
};

// Binds the keys of commands to window; the keys marked inList to list.
template<class Window>
void bindKeys(Window &window, const std::vector<KeyCommand<Window>> &commands,
              QWidget *list = nullptr)
{
    for (const KeyCommand<Window> &command : commands) {
        if (!command.run)
            continue;
        for (int i = 0; i < command.keys.size(); ++i) {
            const bool inList = command.inList && list;
            auto *shortcut = new QShortcut(command.keys[i], inList ? list : &window);
            shortcut->setContext(inList ? Qt::WidgetShortcut : Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, &window,
                             [&window, run = command.run, i] { run(window, i); });
        }
    }
}

// The keys of commands as rows of a table for the information panel, under title.
QString keyTableHtml(const QString &title, const std::vector<std::pair<QString, QString>> &rows);

template<class Window>
std::vector<std::pair<QString, QString>> keyRows(const std::vector<KeyCommand<Window>> &commands)
{
    std::vector<std::pair<QString, QString>> rows;
    for (const KeyCommand<Window> &command : commands)
        rows.emplace_back(command.keyText, command.what);
    return rows;
}
