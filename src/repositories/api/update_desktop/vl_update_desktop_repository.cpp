/*
 * Fetches the release manifest over HTTP, compares the version it gives for the running platform
 * with the version in the build settings, and shows either an up-to-date message or the update
 * dialog. checkForUpdate drives this: loadJsonFromGithub yields the manifest, the platform selects
 * updateWindows or updateMacOs, and both hand their version number to compareAndShow. A failed
 * fetch or an unreadable manifest leaves as an exception before anything is shown, while the
 * user's choice in the dialog does not change what checkForUpdate returns.
 */
#include "repositories/api/update_desktop/vl_update_desktop_repository.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_delete_later.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/update_desktop/vl_update_desktop_error.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace {

// Qt aborts the request after 30 seconds without any transferred bytes, so a slow download that
// keeps moving is not cut off.
constexpr int kTransferTimeoutMs = 30000;

// The dialog given to the constructor wins over the registered one; with neither the result is
// null, which compareAndShow has to test. The lookup runs at each comparison, so a dialog
// registered after the repository was built is still found.
std::shared_ptr<VLUpdateDesktopDialogInterface>
resolveDialogs(const std::shared_ptr<VLUpdateDesktopDialogInterface> &given)
{
    if (given)
        return given;
    VLUpdateDesktopDialogInterface *registered = VLRegistry::instance().tryFind<VLUpdateDesktopDialogInterface>();
    if (!registered)
        return {};
    // The registry keeps it until the process ends.
    return std::shared_ptr<VLUpdateDesktopDialogInterface>(registered, [](VLUpdateDesktopDialogInterface *) {});
}

} // namespace

VLUpdateDesktopReposity::VLUpdateDesktopReposity(std::shared_ptr<VLUpdateDesktopDialogInterface> dialogs,
                                                 PlatformProvider platform)
    : m_dialogs(std::move(dialogs))
    , m_platform(std::move(platform))
{
    // Calling an empty std::function throws, so checkForUpdate relies on a callable being set
    // here.
    if (!m_platform)
        m_platform = [] { return VLPlatformIdentify::current(); };
}

QCoro::Task<double> VLUpdateDesktopReposity::checkLocalVersion()
{
    // Text that is not a number converts to 0.0 without an error, which then differs from any
    // non-zero published version.
    co_return VLBuildSettings::current().localVersion.toDouble();
}

QCoro::Task<VLUpdateDesktopModel> VLUpdateDesktopReposity::loadJsonFromGithub()
{
    const QUrl address(VLBuildSettings::current().manifestUrl);
    if (!address.isValid() || address.scheme().isEmpty())
        throw VLUpdateDesktopError(QStringLiteral("the release manifest address is not set"));

    QNetworkRequest request(address);
    request.setTransferTimeout(kTransferTimeoutMs);
    VLLaterPtr<QNetworkAccessManager> client(new QNetworkAccessManager);
    // Declared after the client, so the reply is released first when the coroutine ends or throws.
    VLLaterPtr<QNetworkReply> reply(client->get(request));
    co_await reply.get();

    // No status means that no HTTP response arrived, so only Qt's error text can explain it. This
    // comes before the number is read, because an invalid value would turn into 0 and pass the
    // check for 400.
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttr.isValid())
        throw VLUpdateDesktopError(QStringLiteral("the release manifest could not be fetched: ")
                                   + reply->errorString());
    const int status = statusAttr.toInt();
    if (status >= 400)
        throw VLUpdateDesktopError(
            QStringLiteral("the release manifest could not be fetched: HTTP status %1").arg(status));
    // Catches a transfer that broke after a good status line, for example a 200 whose body was cut
    // off. HTTP error statuses were reported above with their number.
    if (reply->error() != QNetworkReply::NoError)
        throw VLUpdateDesktopError(QStringLiteral("the release manifest could not be fetched: ")
                                   + reply->errorString());

    const QByteArray body = reply->readAll();
    nlohmann::ordered_json decoded;
    try {
        decoded = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size());
    } catch (const nlohmann::json::exception &) {
        // An empty body ends here too, as it is not valid JSON.
        throw VLUpdateDesktopError(QStringLiteral("the release manifest is not JSON"));
    }
    // A body such as [] parses without error but has no named fields to read. Errors of fromJson
    // itself are not converted and reach the caller as they are.
    if (!decoded.is_object())
        throw VLUpdateDesktopError(QStringLiteral("the release manifest is not a JSON object"));
    co_return VLUpdateDesktopModel::fromJson(decoded);
}

QCoro::Task<std::optional<bool>> VLUpdateDesktopReposity::updateWindows(VLUpdateDesktopModel manifest)
{
    // Read before the manifest is moved into the call, as C++ does not fix the order in which
    // arguments are evaluated.
    const double published = manifest.windows_version;
    QCoro::Task<std::optional<bool>> showing = compareAndShow(published, std::move(manifest));
    co_return co_await std::move(showing);
}

QCoro::Task<std::optional<bool>> VLUpdateDesktopReposity::updateMacOs(VLUpdateDesktopModel manifest)
{
    const double published = manifest.macos_version;
    QCoro::Task<std::optional<bool>> showing = compareAndShow(published, std::move(manifest));
    co_return co_await std::move(showing);
}

// With 0.1 running, a published 0.1 gives the message and true, while 0.2 gives the dialog and its
// answer. Holding the dialog in a local pointer keeps one that was handed in alive until the user
// has answered.
QCoro::Task<std::optional<bool>> VLUpdateDesktopReposity::compareAndShow(double published,
                                                                         VLUpdateDesktopModel manifest)
{
    const std::shared_ptr<VLUpdateDesktopDialogInterface> dialogs = resolveDialogs(m_dialogs);
    QCoro::Task<double> reading = checkLocalVersion();
    const double local = co_await std::move(reading);
    // Equality only: a published version below the running one is offered as well, so a
    // withdrawn release can be rolled back.
    if (published == local) {
        QCoro::Task<> showing = VLUserMessages::current().message(QStringLiteral("Updated App"),
                                                                  QStringLiteral("your app is on the latest version"));
        co_await std::move(showing);
        co_return true;
    }
    // Tested only after the versions differ, so the up-to-date message appears even where no
    // dialog exists.
    if (!dialogs) {
        qCWarning(lcUpdate) << "another release is published, but no update dialog is available";
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<bool>> showing = dialogs->showUpdateDialog(std::move(manifest));
    co_return co_await std::move(showing);
}

QCoro::Task<bool> VLUpdateDesktopReposity::checkForUpdate()
{
    const PlatformProvider platform = m_platform;
    QCoro::Task<VLUpdateDesktopModel> loading = loadJsonFromGithub();
    VLUpdateDesktopModel manifest = co_await std::move(loading);
    // Asked only once the manifest has been read, so a failed fetch is raised on every platform,
    // also on those without an installer.
    const VLPlatformIdentify::Platform running = platform();
    // Only Windows and macOS installers are published; elsewhere the check ends here.
    if (running == VLPlatformIdentify::Platform::Windows) {
        QCoro::Task<std::optional<bool>> showing = updateWindows(std::move(manifest));
        co_await std::move(showing);
    } else if (running == VLPlatformIdentify::Platform::MacOS) {
        QCoro::Task<std::optional<bool>> showing = updateMacOs(std::move(manifest));
        co_await std::move(showing);
    }
    co_return true;
}
