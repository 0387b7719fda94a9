#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The users' CSV form: fields separated by ";", double-quote quoting (RFC 4180), UTF-8 without
// byte-order mark. Reading goes through libcsv.
class VLCsvCodec {
public:
    // Rows joined by CR LF, no line end after the last row. A field is quoted only when it holds
    // ";", a double quote, CR or LF, or begins with U+FEFF; a double quote inside is doubled.
    // Control characters other than tab, CR and LF are left out, so whatever was written reads back.
    static QByteArray write(const QList<QStringList> &rows);

    // Every row of `utf8`, each field as text, exactly as written (no trimming, no numbers).
    // CR LF, LF and CR all end a row; blank lines are no rows; a byte-order mark at the very start
    // is dropped, a U+FEFF that begins a field is kept. A line with broken quoting (a quote inside a
    // bare field, text after a closing quote, a quote that never closes) is dropped and reading goes
    // on with the next line; `dropped` counts those lines.
    static QList<QStringList> read(const QByteArray &utf8, int *dropped = nullptr);

    // A row of a file as read: its fields, or a line dropped for its broken quoting, whose text
    // (without its line end) is then the one field. `line` is the line the row begins on, as an
    // editor counts them: the first line is 1, blank lines count, and a row whose quoted field
    // spans lines has the number of its first line. Bytes that are no UTF-8 are read as U+FFFD
    // and mark the row `notUtf8`; a control character other than tab, CR and LF is kept and marks the row
    // `controls`; the rows around either are read as usual.
    struct Row {
        QStringList fields;
        bool broken = false;
        int line = 0;
        bool notUtf8 = false;
        bool controls = false;

        // Text as a person writes it: UTF-8 without control characters.
        bool isText() const { return !notUtf8 && !controls; }
    };
    // The same reading, with each dropped line kept in its place among the rows, so every line of
    // a file can be accounted for.
    static QList<Row> readRows(const QByteArray &utf8);
};
