#pragma once

#include <QString>

// A data row of a users file that becomes no import candidate, and why. `row` is the line the row
// begins on, as an editor counts them (the header is row 1, blank lines count), so two rows with
// one name are told apart; `label` is its name, else its e-mail, else empty.
struct VLImportRowRefusal {
    enum class Reason {
        NoValidEmail,
        MissingField,
        // The date of birth or the creation date is no day/month/year date.
        BadDate,
        // Quotes that do not close, or text after a closing quote: the row cannot be split.
        BrokenQuotes,
        // Bytes that are no UTF-8 text: what they were meant to say cannot be known.
        NotUtf8,
        // A control character (U+0000 and the like) stands in a field: no name or e-mail holds one.
        ControlCharacters,
        SameEmailAsEarlierRow,
        // A user of the company's list has the e-mail.
        EmailInUse,
    };

    int row = 0;
    QString label;
    Reason reason = Reason::MissingField;
};
