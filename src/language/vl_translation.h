#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The translation table: for each language key ("en_US", "de_DE") a map from key text to shown
// text. English shows each key as it is; the German table is still a stand-in that shows "_DE_"
// in front of each key, so untranslated places are easy to spot.
class VLTranslation {
public:
    struct Language {
        QString languageKey;
        QHash<QString, QString> texts;
    };

    // In table order: "en_US", then "de_DE". Built on first use, constant afterwards.
    static const QList<Language> &translations();
    // The table of `languageKey`, or null when there is none.
    static const QHash<QString, QString> *table(const QString &languageKey);
    static QStringList languageKeys();
    // Every key, the same in each language.
    static const QStringList &keys();

    // The message of a password over the 15-character limit.
    static QString passwordTooLongKey() { return QStringLiteral("Can have a maximum of 15 characters"); }
};
