#pragma once

#include "storeerror.h"

#include <QString>
#include <QVariantList>

#include <vector>

class Store;

// The rows of one table that a command touched: every row as it was before (the rows it
// changed or deleted) and as it was after (the rows it changed or created), each row
// with all its columns, nr first.
struct TableImage
{
    QString table; // tabListe or tabMarkt
    std::vector<QVariantList> before;
    std::vector<QVariantList> after;
};

// What one user command changed, enough to take it back and to do it again.
struct UndoStep
{
    QString text; // what the command did, in German ("3 Einträge gelöscht")
    bool removedOrMoved = false; // entries left their place: the window offers undo at once
    int target = 0; // the store it ran on (Store::Target)
    std::vector<TableImage> tables;
};

// The commands of this run that can be taken back (up to maxSteps) and those taken back
// that can be done again. Undo and redo run in one transaction each, on the store the
// command ran on, and only when the rows still hold what the step left (or, for redo,
// what it found); otherwise they refuse and change nothing. The history is cleared when
// the store changes, so a step never reaches another store.
class UndoHistory
{
public:
    static constexpr int maxSteps = 50;

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The newest step that can be taken back (canUndo() must hold).
    const UndoStep &last() const { return m_done.back(); }
    // Grows with every recorded step: the windows compare it around a command.
    quint64 serial() const { return m_serial; }

    // Takes back the newest step / does the newest taken-back step again. Returns the
    // step's text. Throws StoreError with a German text when the data changed since,
    // when the step belongs to another store, or when the store refuses; nothing changes
    // then, and the step stays where it was.
    QString undo(Store &store);
    QString redo(Store &store);

    void clear();

    // ---- for the data layer
    void push(UndoStep &&step);
    // Off only in the benchmark, to measure what recording costs.
    bool recording = true;

private:
    std::vector<UndoStep> m_done;
    std::vector<UndoStep> m_undone;
    quint64 m_serial = 0;
};

// Records one command inside its transaction: the rows it is about to change are read
// first, the rows it left are read after it ran; push() hands the step to the history
// once the transaction has committed.
class StepRecorder
{
public:
    StepRecorder(Store &store, QString text, bool removedOrMoved = false);

    // The rows of table that the command will change or delete: those matching where
    // (with its bound values), or those numbered nrs.
    void before(const QString &table, const QString &where, const QVariantList &values);
    void beforeNrs(const QString &table, const std::vector<qlonglong> &nrs);
    // The rows of table as the command left them (changed or created).
    void after(const QString &table, const QString &where, const QVariantList &values);
    void afterNrs(const QString &table, const std::vector<qlonglong> &nrs);
    // The rows the step read before, as nrs (for a command that changes them in place).
    std::vector<qlonglong> beforeNumbers(const QString &table) const;
    qsizetype beforeCount(const QString &table) const;
    // A column of the row nr as read before (the item name for the step's text).
    QVariant valueBefore(const QString &table, qlonglong nr, int column) const;

    void setText(const QString &text) { m_step.text = text; }
    // After the transaction committed: the step goes into the store's history.
    void push();

private:
    TableImage &image(const QString &table);
    bool enabled() const;

    Store &m_store;
    UndoStep m_step;
};

// The columns of a table as the history keeps its rows, nr first.
QString undoColumns(const QString &table);
