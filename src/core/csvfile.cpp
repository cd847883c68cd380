/*
 * Converts between shopping-list entries and CSV text. Writing groups the entries under their
 * markets in the given market order, quotes a field only when it must, and prefixes a byte-order
 * mark. Reading works in a fixed order: decode the bytes (UTF-8, else Windows-1252), take the
 * separator from the first line, split records with quote handling, map columns by header name,
 * then check each data row through readEntry. A rejected row is collected with its line and reason
 * instead of stopping the read. Only problems with the whole file (size, NUL bytes, no text, no
 * Markt or Artikel column) throw CsvFileError.
 */
#include "csvfile.h"
#include "entrynumbers.h"
#include "store.h"
#include "textutil.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <array>

namespace {

// Order of the written columns, and index into headerNames and into the column map; ColumnCount
// sizes both arrays.
enum Column { Markt, Menge, Artikel, Preis, Markiert, Erledigt, ColumnCount };

// Spelling the header row is written with, also used to name a flag column in readEntry's
// messages.
const std::array<QString, ColumnCount> headerNames
    = {QStringLiteral("Markt"),    QStringLiteral("Menge"),   QStringLiteral("Artikel"),
       QStringLiteral("Preis"),    QStringLiteral("Markiert"), QStringLiteral("Erledigt")};

// ---- writing

QString quoted(const QString &field)
{
    // Separators, quotes and line breaks inside a field, and blanks at its ends that a
    // spreadsheet might trim, are kept by quoting it.
    const bool plain = !field.contains(u';') && !field.contains(u'"') && !field.contains(u'\n')
        && !field.contains(u'\r') && (field.isEmpty() || field == trimBlanks(field));
    // Example: Milch is written bare, while Brot;Butter, or a field with a leading blank, is
    // wrapped in quotes.
    if (plain)
        return field;
    // Inner quotes are doubled, so a"b goes out as "a""b".
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// Appends one record: the fields joined by ';' with no trailing separator, ended by CRLF. A row
// with only a market comes out as Name;;;;;.
void writeRow(QString &out, const std::array<QString, ColumnCount> &fields)
{
    for (int i = 0; i < ColumnCount; ++i) {
        if (i > 0)
            out += u';';
        out += quoted(fields[size_t(i)]);
    }
    out += QStringLiteral("\r\n");
}

// ---- reading

// Windows-1252, which German spreadsheet programs write by default: Latin-1 apart from
// the printable characters at 0x80 to 0x9F (the euro sign among them).
QString fromWindows1252(const QByteArray &bytes)
{
    // Indexed by the byte minus 0x80; only bytes 0x80 to 0x9F look it up.
    static const char16_t high[32]
        = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Each byte becomes exactly one UTF-16 unit, so the string is sized once and every slot is
    // overwritten.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = uchar(bytes.at(i));
        // Bytes below 0x80 and from 0xA0 up map to the code point of the same value, as in
        // Latin-1.
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// Strips a leading UTF-8 byte-order mark, then decodes strictly as UTF-8. Text that is valid UTF-8
// is never reinterpreted.
QString decode(const QByteArray &bytes)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(data);
    // hasError covers the whole single conversion, so one invalid sequence anywhere sends the
    // entire file to the fallback.
    if (!utf8.hasError())
        return text;
    // The fallback gets the data with the byte-order mark already sliced off.
    return fromWindows1252(data.toByteArray());
}

// One parsed record. line is the 1-based physical line it starts on, so quoted fields spanning
// lines do not shift the numbers of later records.
struct Record
{
    int line = 0; // where it starts
    QStringList fields;
    // Set only on a final record cut off inside an open quote; readCsv stops reading there.
    bool unclosedQuote = false;
};

// Splits text into records by RFC 4180: fields in double quotes may hold separators,
// doubled quotes and line breaks; CRLF, LF and CR all end a record.
std::vector<Record> splitRecords(const QString &text, QChar separator)
{
    std::vector<Record> records;
    Record record;
    record.line = 1;
    QString field;
    // Physical line counter. It advances on every line break, inside quotes as well as at the end
    // of a record.
    int line = 1;
    bool inQuotes = false;
    // Whether the current field opened with a quote. It lets a field of just "" still count as
    // present, and it makes a quote after the closing one literal.
    bool wasQuoted = false;
    const auto endField = [&] {
        record.fields << field;
        field.clear();
        wasQuoted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                // A doubled quote inside quotes is a literal quote: "a""b" yields a"b.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    // Closing quote; any characters after it up to the separator are appended as
                    // plain text.
                    inQuotes = false;
                }
            } else {
                // A line break inside quotes stays in the field. CRLF is counted once, at its LF,
                // and a lone CR is counted by itself.
                if (c == u'\n' || (c == u'\r' && (i + 1 >= n || text.at(i + 1) != u'\n')))
                    ++line;
                field += c;
            }
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            inQuotes = true;
            wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF is consumed as a single break, so it does not produce an extra empty record.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endField();
            records.push_back(std::move(record));
            record = Record();
            record.line = ++line;
        } else {
            field += c;
        }
    }
    // Text that ends inside quotes: the partial field is kept, and the record is flagged so
    // readCsv can report where it broke.
    if (inQuotes) {
        record.unclosedQuote = true;
        endField();
        records.push_back(std::move(record));
    } else if (!field.isEmpty() || !record.fields.isEmpty() || wasQuoted) {
        endField();
        records.push_back(std::move(record));
    }
    return records;
}

// The separator the header line uses most: ";" before "," before a tab on a tie.
QChar findSeparator(const QString &text)
{
    // Counts the candidates outside quotes on the first line only; doubled quotes toggle twice and
    // cancel out. Example: the header Markt,Menge;Artikel gives one comma and one semicolon, and
    // the tie goes to ';'.
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {u';', u',', u'\t'};
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && (c == u'\n' || c == u'\r'))
            break;
        for (int k = 0; k < 3; ++k) {
            if (!inQuotes && c == candidates[k])
                ++counts[k];
        }
    }
    // Strict greater-than keeps the earlier candidate on a tie, which gives the order ';', then
    // ',', then tab. With nothing counted the result is ';'.
    int best = 0;
    for (int k = 1; k < 3; ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}

// Which field of a record holds which column, from the header's names (any order, any
// case; the store's own column names count too).
std::array<int, ColumnCount> columnsOf(const QStringList &header)
{
    // Keys are case-folded and matched after trimming, so " ARTIKEL " finds Artikel. Several
    // aliases lead to Menge, Artikel, Markiert and Erledigt.
    static const QHash<QString, Column> names = {
        {QStringLiteral("markt"), Markt},       {QStringLiteral("menge"), Menge},
        {QStringLiteral("anzahl"), Menge},      {QStringLiteral("anz"), Menge},
        {QStringLiteral("artikel"), Artikel},   {QStringLiteral("bezeichnung"), Artikel},
        {QStringLiteral("preis"), Preis},       {QStringLiteral("markiert"), Markiert},
        {QStringLiteral("urgent"), Markiert},   {QStringLiteral("erledigt"), Erledigt},
        {QStringLiteral("isdone"), Erledigt},
    };
    // -1 marks a column the header lacks; readEntry reads it as an empty cell.
    std::array<int, ColumnCount> index;
    index.fill(-1);
    for (int i = 0; i < header.size(); ++i) {
        const auto found = names.constFind(trimBlanks(header.at(i)).toCaseFolded());
        // When a column is named twice, or by two aliases, the leftmost header cell wins.
        if (found != names.constEnd() && index[size_t(*found)] < 0)
            index[size_t(*found)] = i;
    }
    return index;
}

// Reads a yes/no cell case-insensitively after trimming: "JA" is true and an empty cell is false.
// Anything not listed, such as "2", yields no value, and readEntry then rejects the row.
std::optional<bool> flag(const QString &text)
{
    static const QStringList yes = {"1", "ja", "j", "x", "wahr", "true", "yes", "y"};
    static const QStringList no = {"", "0", "nein", "n", "falsch", "false", "no"};
    const QString value = trimBlanks(text).toCaseFolded();
    if (yes.contains(value))
        return true;
    if (no.contains(value))
        return false;
    return std::nullopt;
}

// A price as spreadsheets write it: "1.29", "1,29", "1.234,50", "1,29 €". Returns the
// reason when it is none.
std::optional<QString> readPrice(const QString &cell, double &value)
{
    // Only a trailing euro sign is stripped, together with the blanks around it.
    QString text = trimBlanks(cell);
    if (text.endsWith(u'€'))
        text = trimBlanks(text.chopped(1));
    // value is reset first, so an empty cell is accepted as a price of 0.
    value = 0;
    if (text.isEmpty())
        return std::nullopt;
    // With a comma present, the comma is the decimal mark and dots are thousands separators:
    // "1.234,50" becomes "1234.50". Without a comma a dot stays decimal, so "1.234" is rejected as
    // having three decimals.
    if (text.contains(u',')) {
        if (text.contains(u'.'))
            text.remove(u'.'); // thousands separators before a decimal comma
        text.replace(u',', u'.');
    }
    // The messages quote the trimmed cell as the user wrote it, not the normalised text.
    switch (checkPrice(text, value)) {
    case PriceCheck::Ok:
        return std::nullopt;
    case PriceCheck::NotANumber:
        return QStringLiteral("Der Preis „%1“ ist keine gültige Zahl.").arg(trimBlanks(cell));
    case PriceCheck::TooManyDecimals:
        return QStringLiteral("Der Preis „%1“ hat mehr als zwei Nachkommastellen.")
            .arg(trimBlanks(cell));
    case PriceCheck::TooLarge:
        return QStringLiteral("Der Preis „%1“ ist größer als 99.999,99.").arg(trimBlanks(cell));
    }
    return std::nullopt;
}

// Reads one data record into entry; returns the reason when the row cannot be taken.
std::optional<QString> readEntry(const Record &record, const std::array<int, ColumnCount> &index,
                                 CsvEntry &entry, bool &marketOnly)
{
    // A missing column and a row with too few fields both yield an empty cell, not an error.
    const auto cell = [&](Column column) {
        const int i = index[size_t(column)];
        return i >= 0 && i < record.fields.size() ? record.fields.at(i) : QString();
    };
    // The market name is trimmed, but the article name is kept and length-checked as written,
    // blanks included.
    entry.markt = trimBlanks(cell(Markt));
    entry.artikel = cell(Artikel);
    if (entry.markt.isEmpty())
        return QStringLiteral("Es ist kein Markt angegeben.");
    if (entry.markt.size() > Store::marketNameMax)
        return QStringLiteral("Der Marktname „%1“ ist länger als %2 Zeichen.")
            .arg(entry.markt)
            .arg(Store::marketNameMax);
    const QString menge = trimBlanks(cell(Menge));
    const QString preis = cell(Preis);
    // A row with a market but no article names a market only. It is accepted only when every other
    // cell is blank too, so a price without an article is reported rather than dropped.
    marketOnly = trimBlanks(entry.artikel).isEmpty();
    if (marketOnly) {
        for (Column column : {Menge, Preis, Markiert, Erledigt}) {
            if (!trimBlanks(cell(column)).isEmpty())
                return QStringLiteral("Es ist kein Artikel angegeben.");
        }
        return std::nullopt;
    }
    if (entry.artikel.size() > Store::itemNameMax)
        return QStringLiteral("Der Artikel „%1“ ist länger als %2 Zeichen.")
            .arg(entry.artikel)
            .arg(Store::itemNameMax);
    // An empty quantity leaves menge unset, meaning no quantity; anything else must be a whole
    // number of at most nine digits.
    if (!menge.isEmpty()) {
        entry.menge = wholeQuantity(menge);
        if (!entry.menge)
            return QStringLiteral("Die Menge „%1“ ist keine ganze Zahl.").arg(menge);
    }
    // readPrice writes into entry.preis and returns a message only on failure.
    if (auto problem = readPrice(preis, entry.preis))
        return problem;
    // Both flag columns are parsed the same way; an unreadable value names its column by the
    // header spelling.
    for (auto [column, target] : {std::pair {Markiert, &entry.urgent}, {Erledigt, &entry.done}}) {
        const std::optional<bool> value = flag(cell(column));
        if (!value)
            return QStringLiteral("„%1“ ist „%2“ statt 0 oder 1.")
                .arg(headerNames[size_t(column)], trimBlanks(cell(column)));
        *target = *value;
    }
    return std::nullopt;
}

// A record with no fields, or with only blank ones such as ;;; or an empty line, counts as blank.
bool blank(const Record &record)
{
    for (const QString &field : record.fields) {
        if (!trimBlanks(field).isEmpty())
            return false;
    }
    return true;
}

} // namespace

QByteArray writeCsv(const QStringList &markets, const std::vector<CsvEntry> &entries)
{
    QHash<QString, std::vector<const CsvEntry *>> byMarket;
    QStringList order = markets;
    for (const CsvEntry &entry : entries) {
        // operator[] creates the list on first use, so an empty list means this is the market's
        // first entry.
        auto &list = byMarket[entry.markt];
        // Entries of a market the markets table lacks still go out, after the others.
        if (list.empty() && !markets.contains(entry.markt))
            order << entry.markt;
        list.push_back(&entry);
    }
    QString out;
    // A rough size estimate that saves reallocations.
    out.reserve(qsizetype(64 + entries.size() * 40));
    writeRow(out, headerNames);
    QSet<QString> written;
    // Goes through the given markets first, then the extra markets in the order their first entry
    // appears.
    for (const QString &markt : order) {
        if (written.contains(markt))
            continue; // a market named twice goes out once
        written.insert(markt);
        const auto found = byMarket.constFind(markt);
        // A market with no entries gets a row with its name alone, which readCsv reads back as a
        // market-only row.
        if (found == byMarket.constEnd() || found->empty()) {
            writeRow(out, {markt, {}, {}, {}, {}, {}});
            continue;
        }
        for (const CsvEntry *entry : *found) {
            // The price always has two decimals and a point (1.5 becomes 1.50). A missing quantity
            // leaves its cell empty, and the flags are written as 1 or 0.
            writeRow(out, {markt, entry->menge ? QString::number(*entry->menge) : QString(),
                           entry->artikel, QString::number(entry->preis, 'f', 2),
                           entry->urgent ? QStringLiteral("1") : QStringLiteral("0"),
                           entry->done ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
    // decode strips this byte-order mark again when the file is read back.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

CsvData readCsv(const QByteArray &bytes)
{
    // Checked before decoding, so an oversized file costs no conversion.
    if (bytes.size() > csvMaxBytes)
        throw CsvFileError(QStringLiteral("Die Datei ist größer als 10 MB und wird nicht "
                                          "eingelesen."));
    // A single NUL byte anywhere rejects the whole file.
    if (bytes.contains('\0'))
        throw CsvFileError(QStringLiteral("Die Datei ist keine CSV-Datei (sie enthält "
                                          "Binärdaten)."));
    const QString text = decode(bytes);
    if (trimBlanks(text).isEmpty())
        throw CsvFileError(QStringLiteral("Die Datei ist leer."));
    // The separator comes from the first line of the whole text.
    const std::vector<Record> records = splitRecords(text, findSeparator(text));
    size_t first = 0;
    // Leading blank records are skipped; the first non-blank one is the header.
    while (first < records.size() && blank(records[first]))
        ++first;
    const std::array<int, ColumnCount> index
        = columnsOf(first < records.size() ? records[first].fields : QStringList());
    // Only Markt and Artikel are required. Other missing columns read as empty cells: the quantity
    // stays unset, the price is 0 and the flags are false.
    if (index[Markt] < 0 || index[Artikel] < 0)
        throw CsvFileError(QStringLiteral(
            "Die Datei ist keine Einkaufsliste im CSV-Format: Ihre erste Zeile muss die "
            "Spalten „Markt“ und „Artikel“ nennen (wie Markt;Menge;Artikel;Preis;Markiert;"
            "Erledigt)."));

    CsvData data;
    QSet<QString> named;
    // Data rows start after the header. Reported line numbers come from the records, so they point
    // at the file's physical lines.
    for (size_t r = first + 1; r < records.size(); ++r) {
        const Record &record = records[r];
        // An unclosed quote has taken the rest of the file into one record, so reading stops once
        // it is reported.
        if (record.unclosedQuote) {
            data.skipped.push_back({record.line,
                                    QStringLiteral("Ein Anführungszeichen wird nicht "
                                                   "geschlossen; der Rest der Datei fehlt.")});
            break;
        }
        // Blank rows are neither entries nor reported as skipped.
        if (blank(record))
            continue;
        CsvEntry entry;
        entry.line = record.line;
        bool marketOnly = false;
        if (const auto reason = readEntry(record, index, entry, marketOnly)) {
            data.skipped.push_back({record.line, *reason});
            continue;
        }
        // Markets are collected in order of first appearance, including those named only by
        // market-only rows. Names are compared exactly here, case included.
        if (!named.contains(entry.markt)) {
            named.insert(entry.markt);
            data.markets << entry.markt;
        }
        // A market-only row adds its market but no entry.
        if (!marketOnly)
            data.entries.push_back(std::move(entry));
    }
    return data;
}
