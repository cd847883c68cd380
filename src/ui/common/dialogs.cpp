/*
 * Implements Dialogs with modal Qt boxes parented to m_parent, plus the shared ask helper, which
 * turns a yes/no answer into one of two callbacks. Every box runs with exec, so each call blocks
 * until the user answers and returns the answer directly. The callbacks given to ask therefore run
 * before ask returns, and references they capture from the caller's frame are still valid.
 * Cancelling maps to Answer::None, std::nullopt or -1, depending on the method.
 */
#include "dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>

void Dialogs::ask(const QString &text, bool yesIsDefault, const std::function<void()> &proc1,
                  const std::function<void()> &proc2)
{
    switch (confirm(text, yesIsDefault)) {
    case Answer::Yes:
        // An empty std::function is skipped, so callers pass {} for an answer that should do
        // nothing.
        if (proc1)
            proc1();
        break;
    case Answer::No:
        if (proc2)
            proc2();
        break;
    case Answer::None:
        break;
    }
}

Dialogs::Answer QtDialogs::confirm(const QString &text, bool yesIsDefault)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any result other than the two buttons becomes None, and ask then runs neither callback.
    default:
        return Answer::None;
    }
}

std::optional<QString> QtDialogs::input(const QString &caption, const QString &prompt,
                                        const QString &defaultText, int maxLength)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (maxLength > 0) {
        // QInputDialog offers no length limit of its own, so the limit goes on its line edit; if
        // no line edit is found, the text stays unlimited.
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setMaxLength(maxLength);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Palunka"), text, QMessageBox::Ok,
                    m_parent);
    box.exec();
}

void QtDialogs::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::Ok,
                    m_parent);
    box.exec();
}

int QtDialogs::choose(const QString &text, const QStringList &options)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Palunka"), text, QMessageBox::NoButton,
                    m_parent);
    QList<QAbstractButton *> buttons;
    // Each option gets the accept role, and its index in buttons is the number returned. Example:
    // for options {"A", "B"}, clicking "B" returns 1.
    for (const QString &option : options)
        buttons << box.addButton(option, QMessageBox::AcceptRole);
    // "Abbrechen" is not added to buttons, so clicking it, or closing the box otherwise, makes
    // indexOf return -1.
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.first()));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

std::optional<QString> QtDialogs::chooseFile(FileAction action, const QString &caption,
                                             const QString &suggestedPath)
{
    const QString filter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");
    const QString path = action == FileAction::Save
        ? QFileDialog::getSaveFileName(m_parent, caption, suggestedPath, filter)
        : QFileDialog::getOpenFileName(m_parent, caption, suggestedPath, filter);
    // QFileDialog returns an empty string when the user cancels, which is mapped to nothing here.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
