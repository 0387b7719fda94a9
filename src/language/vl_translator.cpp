#include "language/vl_translator.h"

#include "language/vl_translation.h"

namespace {

std::optional<VLLocale> &current()
{
    static std::optional<VLLocale> locale;
    return locale;
}

QString beforeFirstUnderscore(const QString &code)
{
    const qsizetype cut = code.indexOf(QLatin1Char('_'));
    return cut < 0 ? code : code.left(cut);
}

// The table named "<language>_<country>", when the locale has a country.
const QHash<QString, QString> *exactTable(const VLLocale &locale)
{
    if (locale.countryCode.isEmpty())
        return nullptr;
    return VLTranslation::table(locale.languageCode + QLatin1Char('_') + locale.countryCode);
}

} // namespace

std::optional<VLLocale> VLTranslator::currentLocale()
{
    return current();
}

void VLTranslator::setLocale(const std::optional<VLLocale> &locale)
{
    current() = locale;
}

QString VLTranslator::lookup(const QString &text)
{
    const std::optional<VLLocale> &locale = current();
    if (!locale)
        return text;

    if (const auto *table = exactTable(*locale)) {
        const auto it = table->constFind(text);
        if (it != table->constEnd())
            return *it;
    }

    // Tables grouped by their language ("en", "de"): serves the stored codes such as "de_DE"
    // (language code with no country) and device locales such as de_CH or en_GB.
    const QString group = beforeFirstUnderscore(locale->languageCode);
    for (const VLTranslation::Language &language : VLTranslation::translations()) {
        if (beforeFirstUnderscore(language.languageKey) != group)
            continue;
        const auto it = language.texts.constFind(text);
        if (it != language.texts.constEnd())
            return *it;
    }

    if (const auto *fallback = exactTable(fallbackLocale())) {
        const auto it = fallback->constFind(text);
        if (it != fallback->constEnd())
            return *it;
    }
    return text;
}

QString VLTranslator::get(const QString &text, const VLTranslationParams &params)
{
    const QString shown = lookup(text);
    if (params.isEmpty() || !shown.contains(QLatin1Char('@')))
        return shown;

    // One pass over the looked-up text; what is inserted is copied and never looked at again.
    QString out;
    out.reserve(shown.size());
    qsizetype i = 0;
    while (i < shown.size()) {
        if (shown.at(i) == QLatin1Char('@')) {
            const QStringView rest = QStringView(shown).mid(i + 1);
            bool replaced = false;
            for (const auto &[name, value] : params) {
                if (!name.isEmpty() && rest.startsWith(name)) {
                    out += value;
                    i += 1 + name.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        out += shown.at(i);
        ++i;
    }
    return out;
}
