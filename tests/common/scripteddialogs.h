#pragma once

#include "dialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the program's questions from a queue and records every text it was shown, so
// tests can check the exact German wording. An unexpected question is answered None and
// recorded, so the test sees it.
class ScriptedDialogs : public Dialogs
{
public:
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
    QStringList questions;
    QStringList inputCaptions;
    QStringList messages;
    QStringList errors;

    Answer confirm(const QString &text, bool yesIsDefault) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &defaultText, int maxLength = 0) override;
    void message(const QString &text) override { messages << text; }
    void error(const QString &text) override { errors << text; }
    // Scripted choices (-1 when none is left) and files (nothing when none is left).
    int choose(const QString &text, const QStringList &options) override;
    std::optional<QString> chooseFile(FileAction action, const QString &caption,
                                      const QString &suggestedPath) override;
    QQueue<int> choices;
    QStringList choiceTexts;
    QQueue<std::optional<QString>> files;
    QStringList fileCaptions;

    QList<bool> yesDefaults;
    QList<int> inputMaxLengths;

    void clear();
};
