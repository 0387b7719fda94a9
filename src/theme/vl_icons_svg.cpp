/*
 * Draws the bundled SVG icons as pixmaps of a wanted size, colour and pixel ratio. Two caches work
 * together: drawing() keeps one parsed renderer per resource for the life of the program, and
 * QPixmapCache holds finished pixmaps, which it may drop. render() tries the pixmaps first and
 * parses only on a miss; warmUp() fills the renderer cache ahead of time, a few icons per step.
 */
#include "theme/vl_icons_svg.h"

#include "platform/vl_async.h"
#include "theme/vl_assets.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Each drawing is read once: reading the file took most of drawing an icon, and an icon is drawn
// anew for each size and colour it shows in. The window's thread is the only one that draws them.
QSvgRenderer *drawing(const QString &resource)
{
    // An invalid drawing is kept as well, so it gives null each time without being parsed again.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> read;
    auto at = read.find(resource);
    if (at == read.end())
        at = read.emplace(resource, std::make_unique<QSvgRenderer>(resource)).first;
    return at->second->isValid() ? at->second.get() : nullptr;
}

} // namespace

const QStringList &VLIconsSVG::all()
{
    static const QStringList list = {
        vlPencilIcon,
        vlAngleDownIcon,
        vlAngleRightIcon,
        vlExportIcon,
        vlImportIcon,
        vlViewListFillIcon,
        vlViewListIcon,
        vlViewGridIcon,
        vlVideoCameraIcon,
        vlUserIcon,
        vlShoppingCardIcon,
        vlProjectFillIcon,
        vlProjectIcon,
        vlSettingsIcon,
        vlSearchIcon,
        vlSharedIcon,
        vlProfileIcon,
        vlMoneyIcon,
        vlHeadphoneAltIcon,
        vlExitIcon,
        vlEmployeesFillIcon,
        vlEmployeesIcon,
        vlDashboardFillIcon,
        vlDashboardIcon,
        vlChatIcon,
        vlChatFillIcon,
        vlCloseIcon,
        vlBellIcon,
        vlAdsIcon,
        vlEyeIcon,
        vlLinkIcon,
        vlTrashIcon,
        vlLayersIcon,
        vlPlusIcon,
    };
    return list;
}

QPixmap VLIconsSVG::render(const QString &path, const QSize &size, std::optional<QColor> color, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    const QString resource = VLAssets::resourcePath(path);
    if (resource.isEmpty() || !VLAssets::exists(path))
        return {};
    // Everything that changes the pixels is in the key; without the ratio, a pixmap made for one
    // screen would be reused on another.
    const QString key = QStringLiteral("vl-icon:%1:%2x%3:%4:%5")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color ? color->name(QColor::HexArgb) : QStringLiteral("own"))
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    QSvgRenderer *read = drawing(resource);
    if (!read)
        return {};
    QSvgRenderer &renderer = *read;
    // Sized in device pixels: 16x16 at ratio 1.5 gives an image of 24x24.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keep the drawing's proportions inside the square.
        QSizeF drawn = renderer.defaultSize();
        // A 24x12 drawing in a 48x48 image grows to 48x24 and is centred with 12 pixels above and
        // below.
        drawn.scale(QSizeF(image.size()), Qt::KeepAspectRatio);
        const QRectF target((image.width() - drawn.width()) / 2.0, (image.height() - drawn.height()) / 2.0,
                            drawn.width(), drawn.height());
        renderer.render(&painter, target);
        if (color) {
            // Keep the shapes' coverage, replace their colour.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *color);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes the 24x24 image of a 16x16 icon at ratio 1.5 take up 16x16 in layouts.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void VLIconsSVG::warmUp(QObject *context)
{
    constexpr int kPerStep = 6;
    const int count = int(all().size());
    // The step count is rounded up so the last, partial group is not lost: 34 icons give (34 + 5)
    // / 6 = 6 steps, the last with 4.
    vlStepsApart(context, (count + kPerStep - 1) / kPerStep, [count](int step) {
        for (int i = step * kPerStep; i < std::min(count, (step + 1) * kPerStep); ++i) {
            const QString resource = VLAssets::resourcePath(all().at(i));
            if (!resource.isEmpty() && VLAssets::exists(all().at(i)))
                drawing(resource);
        }
    });
}
