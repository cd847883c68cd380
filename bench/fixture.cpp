/*
 * Runs the real main window on a temporary data directory, optionally pointed at a test server,
 * and fills its store for the benchmarks. The constructor writes the settings file before it
 * creates the form and, when the server connection is live, drops and recreates the tables; ready
 * lets the shown window settle before timing. generate fills one market with simple rows,
 * householdEntries makes realistic ones and bulkLoad writes those; both use multi-row INSERTs of
 * 500 rows inside one transaction.
 */
#include "fixture.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"
#include "textutil.h"

#include <QApplication>
#include <QLocale>
#include <QSqlQuery>

namespace bench {

WindowFixture::WindowFixture(const std::optional<Server> &server)
    : m_server(server)
{
    // Set as the default before the form exists, so any QLocale built with the default constructor
    // inside it uses German conventions.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    iniFileName = QStringLiteral("palunka.ini");
    const QString dir = m_dir.path() + u'/';
    // Without a server only enablepreise is written; with one, the connection settings go in
    // first, and the password goes through scrambleText.
    if (server) {
        iniWriteString(dir, settingsSection, "server", server->host);
        iniWriteString(dir, settingsSection, "port", server->port);
        iniWriteString(dir, settingsSection, "user", server->user);
        iniWriteString(dir, settingsSection, "pwd", scrambleText(server->password));
        iniWriteString(dir, settingsSection, "database", server->database);
        iniWriteInteger(dir, settingsSection, "useMySql", 1);
    }
    iniWriteInteger(dir, settingsSection, "enablepreise", 1);
    // Created after the settings exist, in the same directory, with the fixture's SilentDialogs:
    // confirmations get yes and errors collect in dialogs.errors.
    m_form = std::make_unique<TForm1>(dialogs, m_dir.path());
    // Runs only when the server connection is live; the drops leave empty tables on the shared
    // test database for createTables.
    if (server && m_form->store.mysqlActive) {
        for (const char *table : {"palist", "markt", "standardliste"})
            m_form->store.execSQL(QStringLiteral("drop table if exists ") + table);
        m_form->createTables();
    }
    m_form->resize(700, 900);
    m_form->show();
}

bool WindowFixture::ready(Report &report)
{
    if (!ok()) {
        report.skip(storeName() + QStringLiteral(": the server cannot be reached"));
        return false;
    }
    // Lets the events queued by show() run before any timing starts.
    QApplication::processEvents();
    return true;
}

WindowFixture::~WindowFixture()
{
    // The form goes first, while the temporary directory and the dialogs it was given still exist.
    m_form.reset();
}

void WindowFixture::generate(const QString &markt, int n)
{
    Store &store = m_form->store;
    // Clears every market, not only markt, and does so outside the transaction below, so that
    // afterwards the table holds exactly these n rows.
    store.execSQL(QStringLiteral("delete from ") + tabListe);
    store.transaction([&] {
        // Multi-row inserts keep the set-up quick on both stores.
        const int batch = 500;
        // Batches of 500: n = 1,200 gives statements for rows 0-499, 500-999 and 1,000-1,199. nr
        // rises while the names fall, so with n = 3, nr 1 is Artikel 3.
        for (int start = 0; start < n; start += batch) {
            QString sql = QStringLiteral("insert into ") + tabListe
                + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values ";
            for (int i = start; i < std::min(n, start + batch); ++i) {
                if (i > start)
                    sql += u',';
                sql += QStringLiteral("(%1,%2,%3,%4,%5,%6,%7)")
                           .arg(i + 1)
                           .arg(1 + i % 5)
                           .arg(i % 7 == 0 ? 1 : 0)
                           .arg(i % 11 == 0 ? 1 : 0)
                           .arg(quoteSQL(markt), quoteSQL(QStringLiteral("Artikel %1").arg(n - i)))
                           .arg(QString::number((i % 1000) * 1.37, 'f', 2));
            }
            store.execSQL(sql);
        }
    });
}

std::vector<CsvEntry> householdEntries(int n)
{
    static const QStringList goods = {
        "Milch", "H-Milch", "Vollmilch", "Butter", "Käse", "Gouda", "Quark", "Joghurt",
        "Sahne", "Eier", "Brot", "Brötchen", "Toast", "Mehl", "Zucker", "Salz", "Reis",
        "Nudeln", "Spaghetti", "Kartoffeln", "Zwiebeln", "Knoblauch", "Tomaten", "Gurke",
        "Paprika", "Möhren", "Äpfel", "Bananen", "Birnen", "Orangen", "Zitronen", "Trauben",
        "Salat", "Spinat", "Brokkoli", "Müsli", "Haferflocken", "Kaffee", "Tee", "Kakao",
        "Saft", "Apfelsaft", "Mineralwasser", "Bier", "Wein", "Sekt", "Schokolade", "Kekse",
        "Chips", "Gummibärchen", "Marmelade", "Honig", "Nutella", "Senf", "Ketchup",
        "Mayonnaise", "Öl", "Essig", "Pfeffer", "Paprikapulver", "Hähnchen", "Hackfleisch",
        "Würstchen", "Schinken", "Salami", "Lachs", "Thunfisch", "Fischstäbchen", "Pizza",
        "Spülmittel", "Waschmittel", "Toilettenpapier", "Küchenrolle", "Zahnpasta",
        "Shampoo", "Duschgel", "Seife", "Müllbeutel", "Batterien", "Katzenfutter"};
    static const QStringList kinds = {"",       "Bio ",     "ja! ",        "Gut & Günstig ",
                                      "Landliebe ", "K-Classic ", "Milsani ", "REWE Beste Wahl "};
    static const QStringList sizes = {"", " 1 l", " 500 g", " 1 kg"};
    std::vector<CsvEntry> entries(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        // A few goods are bought often, most now and then.
        const int g = (i * 7919 % 997) * (i % 3 == 0 ? 1 : 13) % int(goods.size());
        const int k = i / 7 % int(kinds.size());
        const int z = i / 3 % int(sizes.size());
        CsvEntry &e = entries[size_t(i)];
        e.markt = QStringLiteral("Markt %1").arg(i % 16 + 1);
        e.artikel = kinds[k] + goods[g] + sizes[z];
        // Every tenth quantity is empty and the rest are 1 to 4; every 13th price is 0 and the
        // rest lie between 0.50 and 20.49.
        e.menge = i % 10 == 0 ? std::optional<qlonglong>() : std::optional<qlonglong>(1 + i % 4);
        e.preis = (i % 13 == 0) ? 0 : (50 + i * 37 % 2000) / 100.0;
        e.urgent = i % 17 == 0;
        e.done = i % 5 != 0; // most of a long history is ticked off
    }
    return entries;
}

void bulkLoad(Store &store, const std::vector<CsvEntry> &entries)
{
    store.transaction([&] {
        store.execSQL(QStringLiteral("delete from ") + tabListe);
        store.execSQL(QStringLiteral("delete from ") + tabMarkt);
        QStringList markets;
        for (const CsvEntry &e : entries) {
            // Markets keep the order in which they first appear and get their nr from 1 below.
            if (!markets.contains(e.markt))
                markets << e.markt;
        }
        QString sql = QStringLiteral("insert into ") + tabMarkt + " (nr,name) values ";
        for (int m = 0; m < markets.size(); ++m)
            sql += QStringLiteral("%1(%2,%3)").arg(m ? "," : "").arg(m + 1).arg(quoteSQL(markets[m]));
        store.execSQL(sql);
        const size_t batch = 500;
        // nr follows the position in entries, starting at 1; 100,000 entries make 200 statements
        // of 500 rows each.
        for (size_t start = 0; start < entries.size(); start += batch) {
            sql = QStringLiteral("insert into ") + tabListe
                + " (nr,menge,urgent,isdone,markt,bezeichnung,preis) values ";
            for (size_t i = start; i < std::min(entries.size(), start + batch); ++i) {
                const CsvEntry &e = entries[i];
                sql += QStringLiteral("%1(%2,%3,%4,%5,%6,%7,%8)")
                           .arg(i > start ? "," : "")
                           .arg(i + 1)
                           .arg(e.menge ? QString::number(*e.menge) : QStringLiteral("null"))
                           .arg(e.urgent ? 1 : 0)
                           .arg(e.done ? 1 : 0)
                           .arg(quoteSQL(e.markt), quoteSQL(e.artikel))
                           .arg(QString::number(e.preis, 'f', 2));
            }
            store.execSQL(sql);
        }
    });
}

} // namespace bench
