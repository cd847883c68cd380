/*
 * Plays the program's dialogs from queues that a test fills beforehand, and records each text,
 * caption and option list shown, for checking afterwards.
 */
#include "scripteddialogs.h"

Dialogs::Answer ScriptedDialogs::confirm(const QString &text, bool yesIsDefault)
{
    questions << text;
    yesDefaults << yesIsDefault;
    return answers.isEmpty() ? Answer::None : answers.dequeue();
}

std::optional<QString> ScriptedDialogs::input(const QString &caption, const QString &,
                                              const QString &defaultText, int maxLength)
{
    inputCaptions << caption;
    inputMaxLengths << maxLength;
    // An empty queue gives no text, just as a queued nullopt does.
    if (inputs.isEmpty())
        return std::nullopt;
    std::optional<QString> answer = inputs.dequeue();
    // A queued answer longer than a positive maxLength is cut as the field would cut it: maxLength
    // 5 turns Kartoffel into Karto.
    if (answer && maxLength > 0 && answer->size() > maxLength)
        answer = answer->left(maxLength);
    Q_UNUSED(defaultText);
    return answer;
}

int ScriptedDialogs::choose(const QString &text, const QStringList &options)
{
    // Recorded as one line, for example Frage|A|B for a question with two options.
    choiceTexts << text + u'|' + options.join(u'|');
    return choices.isEmpty() ? -1 : choices.dequeue();
}

std::optional<QString> ScriptedDialogs::chooseFile(FileAction, const QString &caption,
                                                   const QString &)
{
    fileCaptions << caption;
    return files.isEmpty() ? std::nullopt : files.dequeue();
}

void ScriptedDialogs::clear()
{
    answers.clear();
    inputs.clear();
    questions.clear();
    inputCaptions.clear();
    messages.clear();
    errors.clear();
    yesDefaults.clear();
    inputMaxLengths.clear();
    choices.clear();
    choiceTexts.clear();
    files.clear();
    fileCaptions.clear();
}
