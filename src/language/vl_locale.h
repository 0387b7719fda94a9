#pragma once

#include <QString>

// The application's language as the translator sees it: a language code and an optional country
// code. The language choice stores whole table keys ("de_DE") as the language code with no
// country, so this cannot be a QLocale (which always splits and normalises the code).
struct VLLocale {
    QString languageCode;
    QString countryCode;

    // "de_AT" -> {"de", "AT"}; "en" -> {"en", ""}; "de-DE" is read like "de_DE".
    static VLLocale fromName(const QString &name)
    {
        QString n = name;
        n.replace(QLatin1Char('-'), QLatin1Char('_'));
        const qsizetype cut = n.indexOf(QLatin1Char('_'));
        if (cut < 0)
            return {n, QString()};
        return {n.left(cut), n.mid(cut + 1)};
    }

    friend bool operator==(const VLLocale &a, const VLLocale &b) = default;
};
