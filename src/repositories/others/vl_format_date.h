#pragma once

#include "models/vl_timestamp.h"

#include <QString>

#include <optional>

// Dates as screens and CSV files show them. A stamp is shown in its own time (local for every
// stamp the system makes, UTC for one read with a zone).
class VLFormatDate {
public:
    // "dd.MM.yyyy", or "dd/MM/yyyy" for CSV files; "-" for no date.
    static QString formatDate(const std::optional<VLTimestamp> &date, bool toCSV = false);
    // "dd.MM.yyyy HH:mm:ss" on the 24-hour clock; "-" for no date.
    static QString formatDateWithHours(const std::optional<VLTimestamp> &date);
    // The reverse of the CSV pattern: "24/12/1990" gives local midnight of 24 December 1990.
    // Anything that does not parse (no "/", one-digit day or month, impossible dates) gives none.
    static std::optional<VLTimestamp> formatDateFromCSV(const QString &text);
};
