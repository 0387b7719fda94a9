#pragma once

#include <QString>

// A data row of a users file that becomes no import candidate, and why. `row` counts the file's
// rows from 1, the header being row 1; `label` is what the row is shown by: its name, else its
// e-mail, else empty (then the row is named by its number).
struct VLImportRowRefusal {
    enum class Reason {
        NoValidEmail,
        MissingField,
        // The date of birth or the creation date is no day/month/year date.
        BadDate,
        // Quotes that do not close, or text after a closing quote: the row cannot be split.
        BrokenQuotes,
        SameEmailAsEarlierRow,
        // A user of the company's list has the e-mail.
        EmailInUse,
    };

    int row = 0;
    QString label;
    Reason reason = Reason::MissingField;
};
