#pragma once

#include "storeerror.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <vector>

class Store;

// What one user command changed, enough to take it back and to do it again. The rows
// themselves (every row the command changed, deleted or created, as it was before and as
// it was after, with all columns) stay in the store, in temporary tables of the
// connection, one per table and side: copying them there costs the store a fraction of
// the command, while reading them into the program would cost as much again as the
// command, and a step that goes is one DROP.
struct UndoStep
{
    qlonglong id = 0;
    qlonglong rows = 0; // kept in the session tables, both sides
    QString text; // what the command did, in German ("3 Einträge gelöscht")
    bool removedOrMoved = false; // entries left their place: the window offers undo at once
    int target = 0; // the store it ran on (Store::Target)
    QStringList tables; // the program tables whose rows it keeps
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
    // Off only in the benchmark, to measure what recording costs.
    bool recording = true;
    // Whether steps can be recorded on the store's connection now: makes the session
    // tables for the rows when needed; false when the store does not allow them (then
    // commands run without undo).
    bool ready(Store &store);
    qlonglong nextId() { return ++m_lastId; }
    // The most rows all steps keep together; older steps go beyond it.
    static constexpr qlonglong maxRows = 200000;
    // Returns the steps that fell out of the history (the oldest beyond maxSteps, and the
    // ones taken back that can no longer be done again), whose rows can go.
    std::vector<UndoStep> push(UndoStep &&step);

private:
    std::vector<UndoStep> m_done;
    std::vector<UndoStep> m_undone;
    std::vector<UndoStep> m_cleared; // whose session tables go when the store is next used
    quint64 m_serial = 0;
    qlonglong m_rows = 0; // kept by the steps in m_done and m_undone
    qlonglong m_lastId = 0;
    enum class Tables { Unknown, Ready, Unavailable } m_tables = Tables::Unknown;
};

// Records one command inside its transaction: the rows it is about to change are copied
// aside first, the rows it left after it ran; push() hands the step to the history once
// the transaction has committed.
class StepRecorder
{
public:
    StepRecorder(Store &store, QString text, bool removedOrMoved = false);

    // The rows of table that the command will change or delete: those matching where
    // (with its bound values), or those numbered nrs.
    void before(const QString &table, const QString &where, const QVariantList &values);
    void beforeNrs(const QString &table, const std::vector<qlonglong> &nrs);
    // The rows of table as the command left them (changed or created): those matching
    // where, or the same rows as before (a command that changes rows in place).
    void after(const QString &table, const QString &where, const QVariantList &values);
    void afterSameRows(const QString &table);
    qsizetype beforeCount(const QString &table) const;
    // A column (by name) of the row nr as it was before: the item name for the text.
    QVariant valueBefore(const QString &table, qlonglong nr, const QString &column) const;

    void setText(const QString &text) { m_step.text = text; }
    // After the transaction committed: the step goes into the store's history.
    void push();

private:
    void keep(const QString &table, int side, const QString &where, const QVariantList &values);
    // Both sides hold the same rows.
    bool unchanged() const;
    // Steps of at most this many rows are compared side by side before they are kept.
    static constexpr qlonglong smallStep = 200;

    Store &m_store;
    bool m_enabled;
    UndoStep m_step;
    qlonglong m_rows = 0; // kept so far, both sides
    std::map<QString, qsizetype> m_beforeRows;
    QSet<QString> m_kept; // the session tables made so far
};
