#pragma once

#include "language/vl_locale.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Placeholder name (without "@") and the value that replaces it, in the caller's order.
using VLTranslationParams = QList<std::pair<QString, QString>>;

// Every shown text passes through here: a key of the translation table is shown in the current
// language, any other text unchanged; then "@name" placeholders are filled from `params`.
class VLTranslator {
public:
    // Each placeholder in the looked-up text is replaced once; the inserted values are never
    // scanned again, so a value holding "@" and another parameter's name (an e-mail address such
    // as "ann@typeset.de" next to a parameter "type") arrives intact. Where two names match at the
    // same place ("@user" and "@username"), the earlier parameter wins.
    static QString get(const QString &text, const VLTranslationParams &params = {});

    // The lookup alone, without placeholders.
    static QString lookup(const QString &text);

    // No locale: texts show unchanged. The root view starts with the device locale; the language
    // choice sets the table key as the language code with no country.
    static std::optional<VLLocale> currentLocale();
    static void setLocale(const std::optional<VLLocale> &locale);
    // Used when neither the exact table nor the language's group holds a text.
    static VLLocale fallbackLocale() { return {QStringLiteral("en"), QStringLiteral("US")}; }
};
