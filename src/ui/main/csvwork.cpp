// CSV files: every market and entry of the active store out to a file that spreadsheet
// programs open, and markets and entries of such a file added to the active store.
#include "TForm1.h"
#include "csvtransfer.h"
#include "roundrect.h"
#include "textutil.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The lines of the file that are left out, as the import question lists them.
QString skippedLinesText(const std::vector<SkippedLine> &skipped)
{
    // At most ten skipped lines are listed, each with its line number and reason; with 13 skipped,
    // ten are listed and a further line counts the remaining 3.
    constexpr size_t shown = 10;
    QString text;
    for (size_t i = 0; i < std::min(skipped.size(), shown); ++i)
        text += QStringLiteral("\nZeile %1: %2").arg(skipped[i].line).arg(skipped[i].reason);
    if (skipped.size() > shown)
        text += u'\n'
            + counted(qsizetype(skipped.size() - shown), QStringLiteral("weitere Zeile"),
                      QStringLiteral("weitere Zeilen"))
            + QStringLiteral(" ebenso.");
    // Nothing skipped gives an empty text, so callers can append the result unconditionally
    // without a stray heading.
    return text.isEmpty() ? text
                          : QStringLiteral("\n\nDiese Zeilen werden nicht übernommen:") + text;
}

// Joins the market count and the entry count, each with its singular or plural noun; the import
// question and the closing caption both use it.
QString marketsAndEntries(qsizetype markets, qsizetype entries)
{
    return counted(markets, QStringLiteral("Markt"), QStringLiteral("Märkte")) + QStringLiteral(" und ")
        + counted(entries, QStringLiteral("Eintrag"), QStringLiteral("Einträge"));
}

// Where the file choice starts: the user's documents, or home where there are none.
QString documentsFolder()
{
    // Qt returns an empty string when it cannot determine the documents location, hence the
    // fallback to home.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

// Only the last path component, so messages name the file without its folder.
QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// The side menu is hidden before the choice; any answer other than the two offered ones does
// nothing.
void TForm1::btn_exportImportClick()
{
    flashButton(btn_exportImport);
    Rect_menu->hide();
    switch (dialogs.choose(QStringLiteral("Alle Märkte und Einträge in eine CSV-Datei exportieren "
                                          "oder aus einer CSV-Datei importieren?"),
                           {QStringLiteral("Exportieren"), QStringLiteral("Importieren")})) {
    case 0:
        exportCsv();
        break;
    case 1:
        importCsv();
        break;
    default:
        break;
    }
}

void TForm1::exportCsv()
{
    // The suggested name carries today's date in ISO form (year-month-day), so exports made on
    // different days get different default names.
    const QString suggested = QDir(documentsFolder())
                                  .filePath(QStringLiteral("Palunka %1.csv")
                                                .arg(QDate::currentDate().toString(Qt::ISODate)));
    const std::optional<QString> path = dialogs.chooseFile(
        Dialogs::FileAction::Save, QStringLiteral("Alle Daten exportieren"), suggested);
    if (!path)
        return;
    // The whole export is built in memory before the file is opened; a cancelled file choice
    // returns before the store is read.
    const QByteArray bytes = csvtransfer::exportAll(store);
    // Written beside the target and renamed over it at the end: a failure leaves an
    // existing file as it was.
    QSaveFile file(*path);
    // Any of the three steps failing shows the file's error text, and a short write counts as a
    // failure too; without commit the temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dialogs.error(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden:\n%2")
                          .arg(QDir::toNativeSeparators(*path), file.errorString()));
        return;
    }
    dialogs.message(QStringLiteral("Alle Märkte und Einträge wurden nach „%1“ exportiert.")
                        .arg(QDir::toNativeSeparators(*path)));
}

void TForm1::importCsv()
{
    const std::optional<QString> path = dialogs.chooseFile(
        Dialogs::FileAction::Open, QStringLiteral("CSV-Datei importieren"), documentsFolder());
    if (!path)
        return;
    QFile file(*path);
    // A file that cannot be opened stops the import before anything is read, leaving the store
    // untouched.
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs.error(QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden:\n%2")
                          .arg(QDir::toNativeSeparators(*path), file.errorString()));
        return;
    }
    CsvData data;
    try {
        // One byte past the limit is enough to refuse a larger file without reading it all.
        data = readCsv(file.read(csvMaxBytes + 1));
    } catch (CsvFileError &e) {
        // The read error is rethrown with the file name in front, so whoever catches it shows
        // which file was refused and that nothing changed.
        e.prependContext(QStringLiteral("„%1“ wird nicht importiert, nichts wurde geändert.\n")
                             .arg(fileName(*path)));
        throw;
    }
    // The preview counts what an import would add without writing, so the question can state exact
    // numbers before anything changes.
    const csvtransfer::ImportCounts counts = csvtransfer::preview(store, data);
    const QString found = data.markets.isEmpty()
        ? QStringLiteral("In der Datei „%1“ ist kein Markt und kein Eintrag lesbar.")
              .arg(fileName(*path))
        : QStringLiteral("Die Datei „%1“ enthält %2.")
              .arg(fileName(*path),
                   marketsAndEntries(data.markets.size(), qsizetype(data.entries.size())));
    // The verb agrees with the count; the clause is empty when no entry of the file is present
    // yet.
    const QString present = counts.present
        ? u' '
            + counted(counts.present, QStringLiteral("Eintrag ist"),
                      QStringLiteral("Einträge sind"))
            + QStringLiteral(" schon vorhanden und ") + (counts.present == 1 ? "wird" : "werden")
            + QStringLiteral(" übersprungen.")
        : QString();
    // When nothing is new, only a message appears and no question is asked; the "nothing missing"
    // sentence is left out when the file had no readable market.
    if (counts.newMarkets == 0 && counts.newEntries == 0) {
        dialogs.message(found
                        + (data.markets.isEmpty() ? QString()
                                                  : QStringLiteral("\nNichts davon fehlt in der Liste."))
                        + present + skippedLinesText(data.skipped));
        return;
    }
    const QString question = found + QStringLiteral("\nNeu hinzu kommen ")
        + marketsAndEntries(counts.newMarkets, counts.newEntries) + u'.' + present
        + skippedLinesText(data.skipped) + QStringLiteral("\n\nJetzt importieren?");
    // Any answer but an explicit yes leaves the store as it was.
    if (dialogs.confirm(question, true) != Dialogs::Answer::Yes)
        return;
    // The caption uses the counts of the actual import rather than the preview; the market bar and
    // list are then redrawn, and the open screens are told to read the store again.
    const csvtransfer::ImportCounts added = csvtransfer::importData(store, data);
    ShowMarktButtons();
    ShowDatas();
    Q_EMIT storeChanged();
    lbl_info->setText(marketsAndEntries(added.newMarkets, added.newEntries)
                      + QStringLiteral(" importiert"));
}
