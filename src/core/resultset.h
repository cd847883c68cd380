#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// The rows of one SELECT, positioned on the first row after opening. Walk with
// eof()/next(); read fields by name or, in loops, by the index of indexOf().
class ResultSet
{
public:
    ResultSet() = default;
    explicit ResultSet(QSqlQuery &&query)
        : m_query(std::move(query))
    {
        m_eof = !m_query.next();
    }

    bool eof() const { return m_eof; }
    void next() { m_eof = !m_query.next(); }
    int indexOf(const QString &name) const { return m_query.record().indexOf(name); }
    QVariant value(int index) const { return m_query.value(index); }
    bool isNull(int index) const { return m_query.isNull(index); }
    QVariant field(const QString &name) const { return m_query.value(name); }
    QString text(const QString &name) const { return field(name).toString(); }

private:
    QSqlQuery m_query;
    bool m_eof = true;
};
