#include "fixture.h"
#include "globals.h"
#include "inifile.h"
#include "scramble.h"
#include "textutil.h"

#include <QLocale>
#include <QSqlQuery>

namespace bench {

WindowFixture::WindowFixture(const std::optional<Server> &server)
    : m_server(server)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    iniFileName = QStringLiteral("palunka.ini");
    const QString dir = m_dir.path() + u'/';
    if (server) {
        iniWriteString(dir, settingsSection, "server", server->host);
        iniWriteString(dir, settingsSection, "port", server->port);
        iniWriteString(dir, settingsSection, "user", server->user);
        iniWriteString(dir, settingsSection, "pwd", scrambleText(server->password));
        iniWriteString(dir, settingsSection, "database", server->database);
        iniWriteInteger(dir, settingsSection, "useMySql", 1);
    }
    iniWriteInteger(dir, settingsSection, "enablepreise", 1);
    m_form = std::make_unique<TForm1>(dialogs, m_dir.path());
    if (server && m_form->store.mysqlActive) {
        for (const char *table : {"palist", "markt", "standardliste"})
            m_form->store.execSQL(QStringLiteral("drop table if exists ") + table);
        m_form->createTables();
    }
    m_form->resize(700, 900);
    m_form->show();
}

WindowFixture::~WindowFixture()
{
    m_form.reset();
}

void WindowFixture::generate(const QString &markt, int n)
{
    Store &store = m_form->store;
    store.execSQL(QStringLiteral("delete from ") + tabListe);
    store.transaction([&] {
        // Multi-row inserts keep the set-up quick on both stores.
        const int batch = 500;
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

} // namespace bench
