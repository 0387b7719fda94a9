#pragma once

#include "navigation/vl_route_query.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Opens one picture full size: the viewer dialog on desktop, the "/image_view" page on phones and
// tablets. The picture is the first source given: `bytes`, else `local` (base64), else `url`.
class VLPictureViewer {
public:
    static void open(const std::optional<QString> &url, const std::optional<QString> &local,
                     const std::optional<QByteArray> &bytes);

    // The parameters of "/image_view": each source, or "null" for a missing one.
    static VLRouteParams routeParams(const std::optional<QString> &url, const std::optional<QString> &local,
                                     const std::optional<QByteArray> &bytes);
};
