// Clicks on the list grid: marking, taking a row into the entry panel, moving an entry
// within its list, ticking off and deleting.
#include "TForm1.h"
#include "globals.h"
#include "glyphbutton.h"
#include "textutil.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringBuilder>
#include <QTableView>

#include <array>

namespace {

// The nr cell as a number; nothing for blank rows or anything else that is no number.
std::optional<qlonglong> entryNumber(const QString &cell)
{
    bool ok = false;
    const qlonglong nr = trimBlanks(cell).toLongLong(&ok);
    if (!ok || nr < 0)
        return std::nullopt;
    return nr;
}

// A price as a statement takes it: a decimal point, no digit grouping.
QString sqlNumber(double value)
{
    return QString::number(value, 'f', 2);
}

constexpr size_t rowsPerUpdate = 500;

// One UPDATE that gives the entries of [first, last) their new quantity, name, mark and
// price by number; each row holds those values as SQL text (nr first). The local store
// joins a VALUES list (columns column1..column5); the server a union of one-row SELECTs.
QString rowUpdate(const QString &table, bool server, const std::array<QString, 5> *first,
                  const std::array<QString, 5> *last)
{
    QString values;
    values.reserve((last - first) * 120);
    for (const auto *row = first; row != last; ++row) {
        const auto &v = *row;
        if (!server)
            values += (row == first ? u"values (" : u", (") % v[0] % u", " % v[1] % u", " % v[2]
                % u", " % v[3] % u", " % v[4] % u')';
        else if (row == first)
            values += u"select " % v[0] % u" as nr, " % v[1] % u" as menge, " % v[2]
                % u" as bezeichnung, " % v[3] % u" as urgent, " % v[4] % u" as preis";
        else
            values += u" union all select " % v[0] % u", " % v[1] % u", " % v[2] % u", " % v[3]
                % u", " % v[4];
    }
    if (server)
        return "update " + table + " p join (" + values + ") v on p.nr=v.nr "
            + "set p.menge=v.menge, p.bezeichnung=v.bezeichnung, p.urgent=v.urgent, "
            + "p.preis=v.preis";
    return "update " + table + " set menge=v.column2, bezeichnung=v.column3, "
        + "urgent=v.column4, preis=v.column5 from (" + values + ") as v where " + table
        + ".nr=v.column1";
}

} // namespace

void TForm1::sgd_palistCellClick(int Column, int Row)
{
    if (markMode) {
        mark_unmark_Urgents(selectedRow());
        return;
    }
    if (Column == PaListModel::Col_preis || Column == PaListModel::col_menge)
        Setstatus(TStatus::edit);
    if (trimBlanks(gridCell(Row, PaListModel::col_artikel)).isEmpty()) {
        disableRowButtons();
        return;
    }
    btn_move->setEnabled(true);
    btn_delete->setEnabled(true);
    btn_edit->setEnabled(true);

    if (Fstatus == TStatus::edit) {
        pnl_eingabe->show();
        lbl_info->hide();
        ed_menge->setText(trimBlanks(gridCell(Row, PaListModel::col_menge)));
        ed_artikel->setText(gridCell(Row, PaListModel::col_artikel));
        // The price comes from the number, not from the display text, so that 1.234,50
        // reaches the field as 1234.50.
        const double price = palist->price(Row);
        ed_preis->setText(gridCell(Row, PaListModel::Col_preis).trimmed().isEmpty()
                              ? QString()
                              : sqlNumber(price));
        if (Column == PaListModel::Col_preis) {
            ed_preis->setFocus();
        } else if (Column == PaListModel::col_menge) {
            ed_menge->setFocus();
            ed_menge->deselect();
        } else if (Column == PaListModel::col_artikel) {
            ed_artikel->setFocus();
            ed_artikel->deselect();
        }
    }

    if (zeile_verschieben) {
        const int source = zu_verschiebende_zeilen_nr;
        const int target = selectedRow();
        if (source < 0 || source >= palist->rowCount() || target < 0
            || target >= palist->rowCount())
            return;
        // Rows keep their numbers; the contents (quantity, name, mark, price) shift. The
        // shifted rows are written and then re-read, so the grid never shows a state the
        // store refused.
        std::vector<PaRow> rows;
        rows.reserve(size_t(palist->rowCount()));
        for (int r = 0; r < palist->rowCount(); ++r)
            rows.push_back(palist->row(r));
        const auto begin = rows.begin();
        if (target < source)
            std::rotate(begin + target, begin + source, begin + source + 1);
        else if (source < target)
            std::rotate(begin + source, begin + source + 1, begin + target + 1);
        for (int r = std::min(source, target); r <= std::max(source, target); ++r)
            rows[size_t(r)].cells[PaListModel::col_nr] = gridCell(r, PaListModel::col_nr);
        if (target != source)
            Setstatus(TStatus::none);
        writeBackRows(rows);
        ShowDatas();
    }
}

void TForm1::writeBackRows(const std::vector<PaRow> &grid)
{
    // Every shown entry is written back to its number. The rows go in batches, each one
    // UPDATE joined with the batch's new contents, all in one transaction: a failing
    // statement leaves the list exactly as it was.
    std::vector<std::array<QString, 5>> rows; // nr, menge, bezeichnung, urgent, preis as SQL
    rows.reserve(grid.size());
    for (const PaRow &row : grid) {
        const auto nr = entryNumber(row.cells[PaListModel::col_nr]);
        const QString &name = row.cells[PaListModel::col_artikel];
        if (!nr || trimBlanks(name).isEmpty())
            continue;
        bool ok = false;
        const qlonglong menge = trimBlanks(row.cells[PaListModel::col_menge]).toLongLong(&ok);
        const QString urgent = trimBlanks(row.cells[PaListModel::col_urgent]) == QLatin1String("1")
            ? QStringLiteral("1")
            : QStringLiteral("0");
        rows.push_back({QString::number(*nr), QString::number(ok ? menge : 1), quoteSQL(name),
                        urgent, sqlNumber(row.price)});
    }
    store.transaction([&] {
        for (size_t first = 0; first < rows.size(); first += rowsPerUpdate) {
            const size_t last = std::min(rows.size(), first + rowsPerUpdate);
            execSQL(
                rowUpdate(tabListe, store.mysqlActive, rows.data() + first, rows.data() + last));
        }
    });
}

void TForm1::sgd_palistCellDblClick()
{
    Confirm(
        QStringLiteral("erledigt?"), [this] { markIsdone(); }, [this] { resetView(); });
}

void TForm1::mark_unmark_Urgents(int Row)
{
    if (trimBlanks(gridCell(Row, PaListModel::col_artikel)).isEmpty()) {
        disableRowButtons();
        return;
    }
    const auto nr = entryNumber(gridCell(Row, PaListModel::col_nr));
    if (!nr)
        return;
    const QString where = " where nr=" + QString::number(*nr);
    ResultSet &rs = openSQL(QStringLiteral("select * from ") + tabListe + where);
    const QString flag = (!rs.eof() && rs.field(QStringLiteral("urgent")).toInt() == 1)
        ? QStringLiteral("0")
        : QStringLiteral("1");
    Dataset = ResultSet();
    execSQL(QStringLiteral("update ") + tabListe + " set urgent=" + flag + where);
    ShowDatas();
    if (sgd_palist->currentIndex().isValid())
        sgd_palist->scrollTo(sgd_palist->currentIndex());
}

void TForm1::markIsdone()
{
    execSQL(QStringLiteral("update ") + tabListe + " set isdone=1 where nr="
            + quoteSQL(trimBlanks(gridCell(selectedRow(), PaListModel::col_nr))));
    ShowDatas();
}

void TForm1::deleteDS()
{
    execSQL(QStringLiteral("delete from ") + tabListe
            + " where nr=" + quoteSQL(trimBlanks(gridCell(selectedRow(), PaListModel::col_nr))));
    ShowDatas();
}
