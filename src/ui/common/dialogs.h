#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Every question, input box and message of the program goes through this interface, so
// that tests can answer them from a script and check the exact wording.
class Dialogs
{
public:
    enum class Answer { Yes, No, None };
    enum class FileAction { Open, Save };

    virtual ~Dialogs() = default;
    // A yes/no question; None when the dialog was closed without an answer.
    virtual Answer confirm(const QString &text, bool yesIsDefault) = 0;
    // A one-line input box; nothing when cancelled. maxLength 0 means no limit.
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &defaultText, int maxLength = 0)
        = 0;
    virtual void message(const QString &text) = 0;
    // A store error or another failure the user must know about.
    virtual void error(const QString &text) = 0;
    // One of several commands (the first is the default); -1 when closed without a choice.
    virtual int choose(const QString &text, const QStringList &options) = 0;
    // A file to read or to write (suggestedPath: folder and name offered first); nothing
    // when cancelled.
    virtual std::optional<QString> chooseFile(FileAction action, const QString &caption,
                                              const QString &suggestedPath)
        = 0;

    // Asks text; yes runs proc1, no runs proc2, closing without an answer runs neither.
    void ask(const QString &text, bool yesIsDefault, const std::function<void()> &proc1,
             const std::function<void()> &proc2);
};

// The real dialogs, as Qt message boxes and input dialogs.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr)
        : m_parent(parent)
    { }
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer confirm(const QString &text, bool yesIsDefault) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &defaultText, int maxLength = 0) override;
    void message(const QString &text) override;
    void error(const QString &text) override;
    int choose(const QString &text, const QStringList &options) override;
    std::optional<QString> chooseFile(FileAction action, const QString &caption,
                                      const QString &suggestedPath) override;

private:
    QWidget *m_parent;
};
