/*
 * Picks the viewer for the form in use and starts it without waiting for it to close.
 */
#include "widgets/dialogs/vl_picture_viewer.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_view_image.h"

void VLPictureViewer::open(const std::optional<QString> &url, const std::optional<QString> &local,
                           const std::optional<QByteArray> &bytes)
{
    if (VLPlatformIdentify::isDesktop()) {
        // The viewer gets just the source chosen here; when none is given it shows a plain box.
        QWidget *viewer = bytes   ? new VLDialogViewImageWidget(std::nullopt, std::nullopt, bytes)
                          : local ? new VLDialogViewImageWidget(std::nullopt, local)
                                  : new VLDialogViewImageWidget(url);
        // The lambda object is gone once open() returns, while its coroutine may still be waiting
        // for the dialog. The widget is therefore a parameter, which the coroutine keeps, and not
        // a capture; openPage does the same.
        auto show = [](QWidget *content) -> QCoro::Task<> { co_await VLDialog::showDialog(content); };
        vlStartDetached(show(viewer), QStringLiteral("picture viewer"));
        return;
    }
    auto openPage = [](VLRouteParams params) -> QCoro::Task<> {
        co_await VLNavigator::instance().toNamed(QStringLiteral("/image_view"), params);
    };
    vlStartDetached(openPage(routeParams(url, local, bytes)), QStringLiteral("picture page"));
}

VLRouteParams VLPictureViewer::routeParams(const std::optional<QString> &url, const std::optional<QString> &local,
                                           const std::optional<QByteArray> &bytes)
{
    const QString none = QStringLiteral("null");
    VLRouteParams params;
    params.insert(QStringLiteral("url"), url.value_or(none));
    params.insert(QStringLiteral("local"), local.value_or(none));
    // Route parameters are text, so raw bytes travel as base64.
    params.insert(QStringLiteral("bytes"), bytes ? QString::fromLatin1(bytes->toBase64()) : none);
    return params;
}
