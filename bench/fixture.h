#pragma once

#include "TForm1.h"
#include "bench.h"
#include "csvfile.h"
#include "dialogs.h"

#include <QTemporaryDir>

#include <memory>

namespace bench {

// Answers every question with yes and shows nothing.
class SilentDialogs : public Dialogs
{
public:
    Answer confirm(const QString &, bool) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &, int) override
    {
        return std::nullopt;
    }
    void message(const QString &) override { }
    void error(const QString &text) override { errors << text; }
    int choose(const QString &, const QStringList &) override { return -1; }
    std::optional<QString> chooseFile(FileAction, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    QStringList errors;
};

// n entries as a household writes them over the years: about 2,400 distinct names of
// goods (with umlauts, brands and sizes) repeated across 16 markets ("Markt 1" ...),
// quantities, prices, marks and ticked-off ones.
std::vector<CsvEntry> householdEntries(int n);

// The store's own bulk load: the tables emptied, then the markets of the entries and the
// entries as multi-row INSERTs with literal values, in one transaction.
void bulkLoad(Store &store, const std::vector<CsvEntry> &entries);

// The real main window, offscreen, on a temporary data directory; with a server, the
// settings select it and its tables are dropped first.
class WindowFixture
{
public:
    explicit WindowFixture(const std::optional<Server> &server);
    ~WindowFixture();
    TForm1 &form() { return *m_form; }
    bool ok() const { return m_form && (!m_server || m_form->store.mysqlActive); }
    // "local" or "server", as the report names the store.
    QString storeName() const { return m_server ? QStringLiteral("server") : QStringLiteral("local"); }
    // ok(), with the window's start-up steps run; otherwise the report says it skipped the
    // store.
    bool ready(Report &report);

    // N entries in market `markt` (prices, some marked, some done), in one transaction.
    void generate(const QString &markt, int n);

    SilentDialogs dialogs;

private:
    QTemporaryDir m_dir;
    std::optional<Server> m_server;
    std::unique_ptr<TForm1> m_form;
};

} // namespace bench
