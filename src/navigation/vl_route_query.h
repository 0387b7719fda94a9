#pragma once

#include <QMap>
#include <QString>

// Parameters of a route: text keys to text values. A key that was not given reads as none.
using VLRouteParams = QMap<QString, QString>;

// Route texts carry their parameters in the query part: "/route?key=value&...", every key and
// value percent-encoded, so "?", "&", "=", "+", "/" and spaces inside them survive unchanged.
class VLRouteQuery {
public:
    // The route's name as opened: the bare route text, or route "?" query when there are parameters.
    static QString compose(const QString &route, const VLRouteParams &params);
    // Splits a name into its route text and the decoded parameters.
    static QString routeOf(const QString &name);
    static VLRouteParams paramsOf(const QString &name);
};
