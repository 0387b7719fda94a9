#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QObject;

// Asset paths of the 34 line icons. Each drawing is single-coloured, so it can be tinted in any
// palette colour (render()).
class VLIconsSVG {
public:
    static inline const QString vlPencilIcon = QStringLiteral("assets/svg/icons/vl_pencil_icon.svg");
    static inline const QString vlAngleDownIcon = QStringLiteral("assets/svg/icons/vl_angle_down_icon.svg");
    static inline const QString vlAngleRightIcon = QStringLiteral("assets/svg/icons/vl_angle_right_icon.svg");
    static inline const QString vlExportIcon = QStringLiteral("assets/svg/icons/vl_export_icon.svg");
    static inline const QString vlImportIcon = QStringLiteral("assets/svg/icons/vl_import_icon.svg");
    static inline const QString vlViewListFillIcon = QStringLiteral("assets/svg/icons/vl_view_list_fill_icon.svg");
    static inline const QString vlViewListIcon = QStringLiteral("assets/svg/icons/vl_view_list_icon.svg");
    static inline const QString vlViewGridIcon = QStringLiteral("assets/svg/icons/vl_view_grid_icon.svg");
    static inline const QString vlVideoCameraIcon = QStringLiteral("assets/svg/icons/vl_video_camera_icon.svg");
    static inline const QString vlUserIcon = QStringLiteral("assets/svg/icons/vl_user_icon.svg");
    static inline const QString vlShoppingCardIcon = QStringLiteral("assets/svg/icons/vl_shopping_cart_icon.svg");
    static inline const QString vlProjectFillIcon = QStringLiteral("assets/svg/icons/vl_project_fill_icon.svg");
    static inline const QString vlProjectIcon = QStringLiteral("assets/svg/icons/vl_project_icon.svg");
    static inline const QString vlSettingsIcon = QStringLiteral("assets/svg/icons/vl_settings_icon.svg");
    static inline const QString vlSearchIcon = QStringLiteral("assets/svg/icons/vl_search_icon.svg");
    static inline const QString vlSharedIcon = QStringLiteral("assets/svg/icons/vl_shared_icon.svg");
    static inline const QString vlProfileIcon = QStringLiteral("assets/svg/icons/vl_profile_icon.svg");
    static inline const QString vlMoneyIcon = QStringLiteral("assets/svg/icons/vl_money_icon.svg");
    static inline const QString vlHeadphoneAltIcon = QStringLiteral("assets/svg/icons/vl_headphone_alt_icon.svg");
    static inline const QString vlExitIcon = QStringLiteral("assets/svg/icons/vl_exit_icon.svg");
    static inline const QString vlEmployeesFillIcon = QStringLiteral("assets/svg/icons/vl_employees_fill_icon.svg");
    static inline const QString vlEmployeesIcon = QStringLiteral("assets/svg/icons/vl_employees_icon.svg");
    static inline const QString vlDashboardFillIcon = QStringLiteral("assets/svg/icons/vl_dashboard_fill_icon.svg");
    static inline const QString vlDashboardIcon = QStringLiteral("assets/svg/icons/vl_dashboard_icon.svg");
    static inline const QString vlChatIcon = QStringLiteral("assets/svg/icons/vl_chat_icon.svg");
    static inline const QString vlChatFillIcon = QStringLiteral("assets/svg/icons/vl_chat_fill_icon.svg");
    static inline const QString vlCloseIcon = QStringLiteral("assets/svg/icons/vl_close_icon.svg");
    static inline const QString vlBellIcon = QStringLiteral("assets/svg/icons/vl_bell_icon.svg");
    static inline const QString vlAdsIcon = QStringLiteral("assets/svg/icons/vl_ads_icon.svg");
    static inline const QString vlEyeIcon = QStringLiteral("assets/svg/icons/vl_eye_icon.svg");
    static inline const QString vlLinkIcon = QStringLiteral("assets/svg/icons/vl_link_icon.svg");
    static inline const QString vlTrashIcon = QStringLiteral("assets/svg/icons/vl_trash_icon.svg");
    static inline const QString vlLayersIcon = QStringLiteral("assets/svg/icons/vl_layers_icon.svg");
    static inline const QString vlPlusIcon = QStringLiteral("assets/svg/icons/vl_plus_icon.svg");

    // Every icon path above, in declaration order.
    static const QStringList &all();

    // The icon drawn into a size x size square at the given device pixel ratio; with a colour,
    // every shape is painted in that colour, otherwise the drawing keeps its own colours.
    // A null pixmap when the path names no icon.
    static QPixmap render(const QString &path, const QSize &size, std::optional<QColor> color = std::nullopt,
                          qreal devicePixelRatio = 1.0);

    // Reads every icon's drawing, a few per turn of the event loop a few milliseconds apart, as
    // long as `context` lives: the first page that draws them then only paints them.
    static void warmUp(QObject *context);
};

// The same class under the spelling some callers use.
using VLIconsSvg = VLIconsSVG;
