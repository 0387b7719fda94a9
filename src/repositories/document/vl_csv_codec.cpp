#include "repositories/document/vl_csv_codec.h"

#include "platform/vl_control_characters.h"

#include <QStringDecoder>

#include <csv.h>

#include <memory>

namespace {

// libcsv's parser states (libcsv.c): a row is open unless the state is "row not begun".
constexpr int kRowNotBegun = 0;

// Text of one field or line: bytes that are no UTF-8 become U+FFFD and are told by the row's
// `notUtf8`, control characters by its `controls`. Only the start of the file may hold a
// byte-order mark, and readRows() has dropped it by then: a U+FEFF that begins a field is text
// (QString::fromUtf8 would drop it).
QString decodeCsvText(QByteArrayView bytes, VLCsvCodec::Row &row)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        row.notUtf8 = true;
    if (VLControlCharacters::holdsStray(text))
        row.controls = true;
    return text;
}

struct ParseState {
    QList<VLCsvCodec::Row> rows;
    VLCsvCodec::Row current;
};

void onField(void *field, size_t length, void *data)
{
    auto *state = static_cast<ParseState *>(data);
    state->current.fields << decodeCsvText(QByteArrayView(static_cast<const char *>(field), qsizetype(length)),
                                           state->current);
}

void onRow(int, void *data)
{
    auto *state = static_cast<ParseState *>(data);
    const int line = state->current.line;
    state->rows << std::move(state->current);
    state->current = {};
    state->current.line = line;
}

// Where the line that begins at `at` ends, its line end included: CR LF, LF and CR each end one.
qsizetype csvLineEnd(const QByteArray &bytes, qsizetype at)
{
    for (qsizetype i = at; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n')
            return i + 1;
        if (bytes.at(i) == '\r')
            return i + 1 < bytes.size() && bytes.at(i + 1) == '\n' ? i + 2 : i + 1;
    }
    return bytes.size();
}

// Spaces belong to the value: " Ann " stays " Ann ".
int noSpace(unsigned char)
{
    return 0;
}

struct ParserDeleter {
    void operator()(csv_parser *p) const
    {
        csv_free(p);
        delete p;
    }
};

bool needsQuotes(const QString &field)
{
    // Quoted, a leading U+FEFF cannot be taken for a byte-order mark, not even at the file's start.
    if (field.startsWith(QChar(0xFEFF)))
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    }
    return false;
}

} // namespace

QByteArray VLCsvCodec::write(const QList<QStringList> &rows)
{
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += QStringLiteral("\r\n");
        const QStringList &row = rows.at(r);
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                text += QLatin1Char(';');
            const QString field = VLControlCharacters::withoutStray(row.at(f));
            if (needsQuotes(field)) {
                QString escaped = field;
                escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                text += QLatin1Char('"') + escaped + QLatin1Char('"');
            } else {
                text += field;
            }
        }
    }
    return text.toUtf8();
}

QList<QStringList> VLCsvCodec::read(const QByteArray &utf8, int *dropped)
{
    QList<QStringList> rows;
    for (Row &row : readRows(utf8)) {
        if (!row.broken)
            rows << std::move(row.fields);
        else if (dropped)
            ++*dropped;
    }
    return rows;
}

QList<VLCsvCodec::Row> VLCsvCodec::readRows(const QByteArray &utf8)
{
    QList<Row> rows;
    qsizetype position = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;

    while (position < utf8.size()) {
        std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
        // Strict: a quote inside a bare field, text after a closing quote or a quote that never
        // closes is an error, so a broken line cannot swallow the lines after it.
        if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
            return rows;
        csv_set_delim(parser.get(), ';');
        csv_set_quote(parser.get(), '"');
        csv_set_space_func(parser.get(), noSpace);

        ParseState state;
        // Where the row that is still open began: the line to drop when that row is broken.
        qsizetype openRowStart = position;
        qsizetype at = position;
        bool broken = false;
        // Fed line by line, so the line every row begins on is known; a line ends one row at most.
        while (at < utf8.size()) {
            if (parser->pstate == kRowNotBegun) {
                openRowStart = at;
                state.current.line = line;
            }
            const qsizetype end = csvLineEnd(utf8, at);
            const size_t length = size_t(end - at);
            if (csv_parse(parser.get(), utf8.constData() + at, length, onField, onRow, &state) != length) {
                broken = true;
                break;
            }
            at = end;
            ++line;
        }
        if (!broken && csv_fini(parser.get(), onField, onRow, &state) == 0) {
            rows << std::move(state.rows);
            return rows;
        }
        if (csv_error(parser.get()) == CSV_ENOMEM)
            return rows;
        // Keep the rows before the broken one, drop the line it starts on, read on after it.
        rows << std::move(state.rows);
        const qsizetype end = csvLineEnd(utf8, openRowStart);
        Row dropped{{}, true, state.current.line, false};
        QString text = decodeCsvText(QByteArrayView(utf8).sliced(openRowStart, end - openRowStart), dropped);
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        dropped.fields << text;
        rows << std::move(dropped);
        position = end;
        line = rows.constLast().line + 1;
    }
    return rows;
}
