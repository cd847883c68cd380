#include "formfixture.h"
#include "globals.h"
#include "inifile.h"
#include "roundrect.h"
#include "textutil.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

FormFixture::FormFixture(const std::optional<ServerEnv> &server, bool prices)
{
    useGermanLocale();
    iniFileName = QStringLiteral("palunka.ini");
    if (server) {
        dropServerTables(*server);
        writeServerSettings(dir(), *server);
    }
    if (prices)
        iniWriteInteger(dir(), settingsSection, QStringLiteral("enablepreise"), 1);
}

FormFixture::~FormFixture()
{
    m_form.reset();
}

void FormFixture::setSetting(const QString &key, const QString &value)
{
    iniFileName = QStringLiteral("palunka.ini");
    iniWriteString(dir(), settingsSection, key, value);
}

TForm1 &FormFixture::start()
{
    m_form = std::make_unique<TForm1>(dialogs, m_dir.path());
    m_form->quitApplication = [this] { quitCalled = true; };
    m_form->show();
    (void)QTest::qWaitForWindowExposed(m_form.get());
    settle();
    return *m_form;
}

void FormFixture::addMarkets(const QStringList &names)
{
    int nr = 1;
    ResultSet rs = m_form->store.openSQL(QStringLiteral("select max(nr) as mx from ") + tabMarkt);
    if (!rs.eof())
        nr = rs.field(QStringLiteral("mx")).toInt() + 1;
    for (const QString &name : names)
        m_form->store.execSQL(QStringLiteral("insert into %1 (nr,name) values (%2,%3)")
                                  .arg(tabMarkt)
                                  .arg(nr++)
                                  .arg(quoteSQL(name)));
    m_form->ShowMarktButtons();
}

qlonglong FormFixture::addEntry(const QString &markt, const QString &name, int menge, double preis,
                                int urgent, int isdone)
{
    qlonglong nr = 1;
    {
        ResultSet rs
            = m_form->store.openSQL(QStringLiteral("select max(nr) as mx from ") + tabListe);
        if (!rs.eof() && !rs.field(QStringLiteral("mx")).isNull())
            nr = rs.field(QStringLiteral("mx")).toLongLong() + 1;
    }
    m_form->store.execSQL(
        QStringLiteral("insert into %1 (nr,menge,urgent,isdone,markt,bezeichnung,preis) "
                       "values (%2,%3,%4,%5,%6,%7,%8)")
            .arg(tabListe)
            .arg(nr)
            .arg(menge)
            .arg(urgent)
            .arg(isdone)
            .arg(quoteSQL(markt), quoteSQL(name), QString::number(preis, 'f', 2)));
    return nr;
}

QStringList FormFixture::column(const QString &sql)
{
    QStringList out;
    for (ResultSet rs = m_form->store.openSQL(sql); !rs.eof(); rs.next())
        out << rs.value(0).toString();
    return out;
}

RoundRect *FormFixture::marketButton(const QString &name)
{
    for (qsizetype i = 0; i < m_form->marktButtons.size(); ++i) {
        if (m_form->marktLabels[i] && m_form->marktLabels[i]->text() == name)
            return m_form->marktButtons[i];
    }
    return nullptr;
}

void FormFixture::clickMarket(const QString &name)
{
    RoundRect *button = marketButton(name);
    QVERIFY2(button, qPrintable("no market button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void FormFixture::clickCell(int row, int column)
{
    QTableView *grid = m_form->sgd_palist;
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QRect rect = grid->visualRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
}

void FormFixture::settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QStringList FormFixture::gridColumn(int column)
{
    QStringList out;
    for (int r = 0; r < m_form->palist->rowCount(); ++r)
        out << m_form->palist->cell(r, column);
    return out;
}
