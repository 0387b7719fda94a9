/*
 * Joins a route and its parameters into one name and splits such a name again at its first "?",
 * relying on the percent-encoding to keep separators out of keys and values.
 */
#include "navigation/vl_route_query.h"

#include <QUrl>

QString VLRouteQuery::compose(const QString &route, const VLRouteParams &params)
{
    if (params.isEmpty())
        return route;
    QStringList pairs;
    // The map iterates in key order, so equal parameters give equal names: b=2 and a=1 always
    // become "?a=1&b=2".
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
    }
    return route + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QString VLRouteQuery::routeOf(const QString &name)
{
    const qsizetype mark = name.indexOf(QLatin1Char('?'));
    return mark < 0 ? name : name.left(mark);
}

VLRouteParams VLRouteQuery::paramsOf(const QString &name)
{
    VLRouteParams params;
    const qsizetype mark = name.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return params;
    const QString query = name.mid(mark + 1);
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c", "a" alone gets an empty value,
        // and a repeated key keeps its last.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        // Decoding never turns "+" into a space: only percent escapes are undone.
        params.insert(QUrl::fromPercentEncoding(key.toLatin1()), QUrl::fromPercentEncoding(value.toLatin1()));
    }
    return params;
}
