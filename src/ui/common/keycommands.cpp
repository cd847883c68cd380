/*
 * Builds the HTML for the information panel: a bold title above a centred two-column table, with
 * the keys in bold and right-aligned next to what they do.
 */
#include "keycommands.h"

QString keyTableHtml(const QString &title, const std::vector<std::pair<QString, QString>> &rows)
{
    QString html = QStringLiteral("<p style=\"margin-bottom:4px\"><b>%1</b></p>"
                                  "<table align=\"center\" cellspacing=\"0\" cellpadding=\"1\">")
                       .arg(title.toHtmlEscaped());
    // The title and every text are HTML-escaped, so a key text such as "Strg+<" shows as written
    // and does not break the markup.
    for (const auto &[keys, what] : rows)
        html += QStringLiteral("<tr><td align=\"right\" style=\"padding-right:8px\"><b>%1</b>"
                               "</td><td>%2</td></tr>")
                    .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}
