/*
 * Takes the user from the list of changes to a started installer. The main button leads through
 * runMainAction() to download() until a file has been committed, and to install() after that;
 * redraw() derives the label, the ring and the list from the same state. Both are coroutines that
 * can outlive the dialog, so they copy the shared flag m_alive before suspending and check it on
 * resuming, before they touch a member. stopDownload() clears that flag and aborts the transfer;
 * Cancel, leaving the navigation stack and the destructor all go through it.
 */
#include "widgets/update/vl_update_dialog_widget.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_control_characters.h"
#include "platform/vl_delete_later.h"
#include "platform/vl_logging.h"
#include "repositories/api/update_desktop/vl_code_signature_check.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/update/vl_update_progress_ring.h"
#include "widgets/vl_decorated_box.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kTransferTimeoutMs = 30000;

// One value for the whole process, shared by all dialogs and created on first use. Null means that
// authenticityCheck() makes the default checker.
std::shared_ptr<VLInstallerAuthenticityInterface> &checkOverride()
{
    static std::shared_ptr<VLInstallerAuthenticityInterface> check;
    return check;
}

QString &documentsOverride()
{
    static QString directory;
    return directory;
}

bool onWindows()
{
    return VLPlatformIdentify::current() == VLPlatformIdentify::Platform::Windows;
}

bool onMacOS()
{
    return VLPlatformIdentify::current() == VLPlatformIdentify::Platform::MacOS;
}

VLBoxDecoration roundBox(const QColor &color, qreal radius)
{
    VLBoxDecoration box;
    box.color = color;
    box.borderRadius = radius;
    return box;
}

VLBoxDecoration dot(const QColor &color)
{
    VLBoxDecoration box;
    box.color = color;
    box.shape = VLBoxShape::circle;
    return box;
}

} // namespace

VLUpdateDesktopDialogWidget::VLUpdateDesktopDialogWidget(const VLUpdateDesktopModel &manifest, QWidget *parent)
    : QWidget(parent)
    , m_manifest(manifest)
    , m_alive(std::make_shared<bool>(true))
{
    setObjectName(QStringLiteral("VLUpdateDesktopDialogWidget"));
    m_desktop = VLPlatformIdentify::isDesktop();
    build();
    VLKitTheme::follow(this, [this] { restyle(); });
    // The close button goes back without a value: a transfer or check still running stops with
    // it, and nothing it would have done afterwards happens.
    connect(&VLNavigator::instance(), &VLNavigator::stackChanged, this, [this] {
        // The stack can change before this dialog has been put on it. m_shown keeps such a change
        // from counting as a close: only a dialog that was seen on the stack and is now absent has
        // been closed.
        const bool onStack = VLNavigator::instance().isOnStack(this);
        if (onStack)
            m_shown = true;
        else if (m_shown)
            stopDownload();
    });
    redraw();
}

VLUpdateDesktopDialogWidget::~VLUpdateDesktopDialogWidget()
{
    // Suspended coroutines hold their own share of the flag, so they can still read it after the
    // dialog is gone and find it cleared.
    stopDownload();
}

std::optional<QString> VLUpdateDesktopDialogWidget::installerFileName(const QString &installerPath)
{
    // "win/2.0/Setup.exe" has its last slash at index 7, so the name starts at 8: "Setup.exe".
    // Without a slash lastIndexOf() gives -1 and the whole text is the name; a trailing slash
    // leaves nothing and is refused.
    const QString name = installerPath.mid(installerPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return std::nullopt;
    bool onlyDots = true;
    for (const QChar c : name) {
        if (c != QLatin1Char('.'))
            onlyDots = false;
        // A backslash or colon would leave the documents folder or name a stream on Windows.
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || VLControlCharacters::isControl(c))
            return std::nullopt;
    }
    // "." and ".." stand for folders, not for a file inside the documents folder.
    if (onlyDots)
        return std::nullopt;
    return name;
}

QString VLUpdateDesktopDialogWidget::versionText(double version)
{
    // Infinity and NaN have no decimal form to show, so they get the same dash as a platform
    // without a version.
    if (!std::isfinite(version))
        return QStringLiteral("-");
    // Whole numbers get their one decimal here, 3 becoming "3.0". From 1e15 on the shortest form
    // is used instead, which turns 1e15 itself into "1e+15".
    if (version == std::trunc(version) && std::fabs(version) < 1e15)
        return QString::number(version, 'f', 1);
    // The shortest text that reads back as the same number: 0.25, 0.1, 1.05.
    char buffer[64];
    // to_chars() ignores the locale, so the point stays a point, and it writes no terminating
    // zero, hence the length taken from result.ptr. The shortest form of a double needs at most 24
    // characters, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, version);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString VLUpdateDesktopDialogWidget::headingText() const
{
    QString version = QStringLiteral("-");
    if (onWindows())
        version = versionText(m_manifest.windows_version);
    else if (onMacOS())
        version = versionText(m_manifest.macos_version);
    return VLKitTheme::text(QStringLiteral("What's New in @value version:"), {{QStringLiteral("value"), version}});
}

void VLUpdateDesktopDialogWidget::setAuthenticityCheck(std::shared_ptr<VLInstallerAuthenticityInterface> check)
{
    checkOverride() = std::move(check);
}

void VLUpdateDesktopDialogWidget::setDocumentsDirectory(const QString &directory)
{
    documentsOverride() = directory;
}

QString VLUpdateDesktopDialogWidget::documentsDirectory()
{
    if (!documentsOverride().isEmpty())
        return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::shared_ptr<VLInstallerAuthenticityInterface> VLUpdateDesktopDialogWidget::authenticityCheck()
{
    if (checkOverride())
        return checkOverride();
    return std::make_shared<VLCodeSignatureCheck>();
}

void VLUpdateDesktopDialogWidget::build()
{
    const int card = m_desktop ? desktopCardSize : mobileCardSize;
    const int strip = m_desktop ? 275 : 225;
    // The widget is wider than its card so that the close button can reach past the card's corner.
    // On the desktop that is (275 - 250) / 2 = 12 px on the left, and the card starts half a
    // button height below the top edge.
    const int overhang = (strip - card) / 2;
    const int top = VLCloseDialogWidget::buttonSize / 2;
    // The strips around the card belong to this widget too; without this they would be painted as
    // a solid background.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(strip, card + top);

    m_card = new VLDecoratedBox(this);
    m_card->setObjectName(QStringLiteral("vlUpdateCard"));
    m_card->setGeometry(overhang, top, card, card);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);

    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("vlUpdateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(25);

    m_ring = new VLUpdateProgressRing(m_card);
    m_ring->setRadius(60);
    m_ring->setLineWidth(5);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);

    // Shares the column with the ring: redraw() shows one and hides the other, so the card keeps
    // its size in both states.
    m_changesPart = new QWidget(m_card);
    auto *changes = new QVBoxLayout(m_changesPart);
    changes->setContentsMargins(0, 0, 0, 0);
    changes->setSpacing(0);
    m_heading = new VLAutoSizeText(m_changesPart);
    m_heading->setObjectName(QStringLiteral("vlUpdateHeading"));
    m_heading->setTextFont(VLTextStyle::mobileH3Regular());
    m_heading->setMinFontSize(12);
    m_heading->setMaxLines(10);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_heading->setFixedHeight(40);
    changes->addWidget(m_heading);
    changes->addSpacing(10);

    m_changesScroll = new QScrollArea(m_changesPart);
    m_changesScroll->setObjectName(QStringLiteral("vlUpdateChanges"));
    m_changesScroll->setFrameShape(QFrame::NoFrame);
    m_changesScroll->setWidgetResizable(true);
    m_changesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_changesScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    m_changesList = new QWidget;
    m_changesList->setObjectName(QStringLiteral("vlUpdateChangesList"));
    auto *rows = new QVBoxLayout(m_changesList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Centres the 12 px dot on a line of text: a font height of 20 gives (20 - 12) / 2 = 4 px
    // above it. A font lower than the dot gives 0 instead of a negative margin.
    const int dotTop = qMax(0, (QFontMetrics(VLTextStyle::mobileH3Regular()).height() - 12) / 2);
    for (const QString &change : m_manifest.changes) {
        auto *row = new QWidget(m_changesList);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        // The dot sits level with the middle of the entry's first line.
        auto *dotColumn = new QWidget(row);
        auto *dotLayout = new QVBoxLayout(dotColumn);
        dotLayout->setContentsMargins(0, dotTop, 0, 0);
        auto *bullet = new VLDecoratedBox(dotColumn);
        bullet->setFixedSize(12, 12);
        dotLayout->addWidget(bullet);
        // The dots and labels are remembered so that restyle() can recolour them; their parent
        // widgets own them.
        m_changeDots << bullet;
        line->addWidget(dotColumn, 0, Qt::AlignTop);
        // The entries are shown as written, never translated.
        auto *text = new QLabel(change, row);
        text->setObjectName(QStringLiteral("vlUpdateChange"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        m_changeLabels << text;
        line->addWidget(text, 1);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    m_changesScroll->setWidget(m_changesList);
    changes->addWidget(m_changesScroll, 1);
    column->addWidget(m_changesPart, 1);

    column->addStretch(0);
    column->addSpacing(6);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_cancelButton = new VLSimpleSquareButton(
        QStringLiteral("Cancel"), [this]() -> QCoro::Task<> {
            cancel();
            co_return;
        },
        false, std::nullopt, VLKitColor(VLPaletteRole::red), m_card);
    m_cancelButton->setObjectName(QStringLiteral("vlUpdateCancel"));
    m_mainButton = new VLSimpleSquareButton(
        QStringLiteral("Update Now!"), [this]() { return runMainAction(); }, false, std::nullopt,
        VLKitColor(VLPaletteRole::lightGreen), m_card);
    m_mainButton->setObjectName(QStringLiteral("vlUpdateMain"));
    buttons->addWidget(m_cancelButton, 1);
    buttons->addWidget(m_mainButton, 1);
    column->addLayout(buttons);
    // Lay the card out at its final size now, so the list does not keep a scroll bar that an
    // earlier, narrower pass asked for.
    column->activate();

    auto *close = new VLCloseDialogWidget(this);
    // Room to the left and below for the button's shadow; the button sits at the top right.
    const int closeArea = VLCloseDialogWidget::buttonSize + 15;
    close->setGeometry(strip - closeArea, 0, closeArea, closeArea);
    close->raise();
}

void VLUpdateDesktopDialogWidget::restyle()
{
    // Everything that depends on the theme or on translated text is set here and not in build(),
    // so it can be run again whenever the theme changes. It needs the widgets that build()
    // creates.
    const VLKitPalette palette = VLKitTheme::palette();
    m_card->setDecoration(roundBox(palette.backgroud, 10));
    m_title->setText(VLKitTheme::text(QStringLiteral("New Version Available")));
    VLTextStyle::applyTo(m_title, VLTextStyle::mobileH3Bold(), palette.black);
    m_heading->setColor(palette.black);
    m_heading->setText(headingText());
    m_ring->setColors(palette.black, palette.lightGreen);
    // The cast holds because build() puts nothing but VLDecoratedBox objects into this list.
    for (QWidget *bullet : m_changeDots)
        static_cast<VLDecoratedBox *>(bullet)->setDecoration(dot(palette.lightGreen));
    for (QLabel *text : m_changeLabels)
        VLTextStyle::applyTo(text, VLTextStyle::mobileH3Regular(), palette.black);
    // Neither the viewport nor the list fills its background, so the card's colour shows through.
    m_changesScroll->viewport()->setAutoFillBackground(false);
    m_changesList->setAutoFillBackground(false);
}

void VLUpdateDesktopDialogWidget::redraw()
{
    m_ring->setVisible(m_isDownloading);
    m_changesPart->setVisible(!m_isDownloading);
    m_ring->setPercent(m_progressKnown ? std::optional<double>(m_downloadProgress) : std::nullopt);
    // The same condition as in runMainAction(), so the label names what a click would do. While a
    // download runs it stays "Update Now!", even if an earlier file is already there.
    const bool download = !m_downloadedFilePath || m_isDownloading;
    m_mainButton->setLabel(download ? QStringLiteral("Update Now!") : QStringLiteral("Install Now!"));
    // Showing or hiding the list changes the layout, so the need for a scroll bar is worked out
    // again.
    fitChangesScroll();
}

void VLUpdateDesktopDialogWidget::fitChangesScroll()
{
    // The scroll bar only when the changes are longer than their area; a wrapped list otherwise
    // keeps a bar that an earlier layout pass (at another width) asked for.
    const int width = m_changesScroll->width() - m_changesScroll->frameWidth() * 2;
    const int height = m_changesScroll->height() - m_changesScroll->frameWidth() * 2;
    // The height is asked for at the full width, without a bar, since the bar itself would narrow
    // the text and wrap it further. With no changes at all the layout has no height for width, the
    // answer is -1, and the list counts as fitting.
    const bool fits = m_changesList->heightForWidth(width) <= height;
    m_changesScroll->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void VLUpdateDesktopDialogWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The area has its real size only once the dialog is shown, so the fit measured during
    // construction may no longer hold.
    fitChangesScroll();
}

QCoro::Task<> VLUpdateDesktopDialogWidget::runMainAction()
{
    if (!m_downloadedFilePath || m_isDownloading)
        co_await download();
    else
        co_await install();
}

void VLUpdateDesktopDialogWidget::cancel()
{
    // Stops the transfer before the dialog is closed, so nothing resumes into a dialog that is on
    // its way out.
    stopDownload();
    VLNavigator::instance().back(false);
}

void VLUpdateDesktopDialogWidget::stopDownload()
{
    // Nothing of a transfer that is still running reaches this dialog again; its partial file
    // is dropped when the transfer ends.
    *m_alive = false;
    // The old flag stays false for the coroutines that hold it, while a later download or install
    // on this dialog gets a flag of its own. Setting the old one back to true would revive the
    // stopped work.
    m_alive = std::make_shared<bool>(true);
    // The flag has to be cleared before this, because abort() emits the reply's signals at once
    // and their handlers check it. m_reply is a QPointer and turns null by itself when the reply
    // is deleted.
    if (m_reply)
        m_reply->abort();
    m_isDownloading = false;
}

void VLUpdateDesktopDialogWidget::reportProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        m_progressKnown = true;
        // A percentage, not a fraction: 512 of 2048 bytes gives 25.0. When the total is unknown
        // the last value is kept, and m_progressKnown tells redraw() not to show it.
        m_downloadProgress = double(received) / double(total) * 100.0;
    } else {
        // No total: the ring spins and shows no number, instead of dividing by nothing.
        m_progressKnown = false;
    }
    qCInfo(lcUpdate).noquote() << QStringLiteral(" Down: %1,Rec: %2 , Total: %3, %4")
                                      .arg(m_downloadProgress)
                                      .arg(received)
                                      .arg(total)
                                      .arg(m_progressKnown ? QString::number(std::floor(m_downloadProgress)) + QLatin1Char('%')
                                                           : QStringLiteral("?%"));
    redraw();
}

QCoro::Task<> VLUpdateDesktopDialogWidget::failDownload(std::shared_ptr<bool> alive)
{
    // The flag comes from the caller and is not read from m_alive, because the dialog may already
    // be gone and stopDownload() may have put a new flag there.
    if (!*alive)
        co_return;
    // Brings the list of changes back and makes the main button work as a retry. No member is used
    // after the message below, so the dialog may close while it is open.
    m_isDownloading = false;
    m_progressKnown = true;
    redraw();
    co_await VLOkDialogWidget::showMessage(QStringLiteral("Download Error"),
                                           QStringLiteral("We were unable to download the update. Try again later."));
}

QCoro::Task<> VLUpdateDesktopDialogWidget::download()
{
    // A second click while a transfer runs is ignored; two transfers would write to the same
    // target.
    if (m_isDownloading)
        co_return;
    // Keeps this run's flag alive in the coroutine, whatever becomes of the dialog.
    std::shared_ptr<bool> alive = m_alive;
    // Platforms other than macOS take the Windows path.
    const QString path = onMacOS() ? m_manifest.macos_path : m_manifest.windows_path;
    const std::optional<QString> name = installerFileName(path);
    if (!name) {
        qCWarning(lcUpdate) << "The release manifest names no usable installer file";
        co_await failDownload(alive);
        co_return;
    }

    m_isDownloading = true;
    m_downloadProgress = 0;
    m_progressKnown = true;
    redraw();

    const QString directory = documentsDirectory();
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        qCWarning(lcUpdate) << "No documents folder to download the update into";
        co_await failDownload(alive);
        co_return;
    }
    // Only the checked name goes into the path and the address; folders named in the manifest are
    // dropped. The name is percent-encoded for the address, so "Velmora 2.exe" is requested as
    // "Velmora%202.exe". Nothing is put between base and name, so the base has to end with its own
    // slash.
    const QString target = QDir(directory).filePath(*name);
    const QUrl address(VLBuildSettings::current().installerBaseUrl
                       + QString::fromLatin1(QUrl::toPercentEncoding(*name)));
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        qCWarning(lcUpdate) << "The installers' address is not an http(s) address";
        co_await failDownload(alive);
        co_return;
    }

    // The file appears under its name only when the whole transfer has arrived.
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly)) {
        qCWarning(lcUpdate).noquote() << "Cannot write" << target << ":" << file->errorString();
        co_await failDownload(alive);
        co_return;
    }

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      onWindows() ? QByteArrayLiteral("application/exe") : QByteArrayLiteral("application/octet-stream"));
    // This limits silence, not the whole transfer: the reply is aborted after 30 seconds without
    // any data, while a slow download that keeps moving goes on.
    request.setTransferTimeout(kTransferTimeoutMs);
    VLLaterPtr<QNetworkAccessManager> manager(new QNetworkAccessManager);
    VLLaterPtr<QNetworkReply> reply(manager->get(request));
    m_reply = reply.get();
    bool writeFailed = false;
    QSaveFile *out = file.get();
    QNetworkReply *in = reply.get();
    // Each chunk goes to disk as it arrives, so the installer is not collected in memory. A short
    // write, for instance on a full disk, sets writeFailed and aborts the reply, which ends the
    // wait below; later chunks are read and dropped.
    QObject::connect(in, &QNetworkReply::readyRead, in, [in, out, &writeFailed] {
        const QByteArray chunk = in->readAll();
        if (!writeFailed && out->write(chunk) != chunk.size()) {
            writeFailed = true;
            in->abort();
        }
    });
    // With this dialog as context the connection ends when it is destroyed. The flag covers the
    // time in which it is closed but still exists.
    QObject::connect(in, &QNetworkReply::downloadProgress, this, [this, alive](qint64 received, qint64 total) {
        if (*alive)
            reportProgress(received, total);
    });

    // Resumes when the reply has finished, whether it succeeded, failed, timed out or was aborted.
    co_await in;

    if (!*alive) {
        // Closed while downloading: drop the partial file, touch nothing of the dialog.
        file->cancelWriting();
        co_return;
    }
    // Members may be used again only from here on, after the check of the flag.
    m_reply = nullptr;
    // Picks up bytes that no readyRead has delivered, so the end of the file is not lost.
    const QByteArray rest = in->readAll();
    if (!rest.isEmpty() && out->write(rest) != rest.size())
        writeFailed = true;
    // A transfer that never got an HTTP answer has no status and gives 0 here, so the test below
    // looks at the reply's error too.
    const int status = in->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (in->error() != QNetworkReply::NoError || status >= 400 || writeFailed) {
        qCWarning(lcUpdate).noquote() << "The update download failed:"
                                      << (writeFailed ? out->errorString() : in->errorString());
        file->cancelWriting();
        co_await failDownload(alive);
        co_return;
    }
    // Moves the temporary file to its final name. Until this succeeds, a file already there under
    // that name stays as it was.
    if (!file->commit()) {
        qCWarning(lcUpdate).noquote() << "Cannot write" << target << ":" << file->errorString();
        co_await failDownload(alive);
        co_return;
    }
    qCInfo(lcUpdate).noquote() << "File Downloaded Path: " + target;
    // Set only after the commit, so "Install Now!" is never offered for a partial file. A failed
    // attempt leaves an earlier path in place.
    m_downloadedFilePath = target;
    m_isDownloading = false;
    redraw();
}

QCoro::Task<> VLUpdateDesktopDialogWidget::install()
{
    if (!m_downloadedFilePath)
        co_return;
    std::shared_ptr<bool> alive = m_alive;
    m_isDownloading = false;
    redraw();
    // A copy, because the member must not be read after the waits below, when the dialog may be
    // gone.
    const QString path = *m_downloadedFilePath;

    // Nothing starts a file that is not the publisher's genuine installer.
    bool done = false;
    try {
        // The temporary shared pointer lives until the whole expression has ended, so the checker
        // stays alive while its answer is awaited. An exception from it counts as a refusal.
        done = co_await authenticityCheck()->isGenuine(path);
    } catch (const std::exception &e) {
        qCWarning(lcUpdate).noquote() << "The installer check failed:" << e.what();
        done = false;
    }
    // The check can take a while. If the dialog was closed meanwhile, the installer is not
    // started, even when it is genuine.
    if (!*alive)
        co_return;
    if (done) {
        // The two helpers report failure differently: openExeFile() returns false and
        // openDMGFile() throws. Both end up in done. The else branch also takes platforms other
        // than Windows and macOS, which the default checker refuses beforehand.
        if (onWindows()) {
            // A start that fails is a failure, not a finished update.
            done = co_await openExeFile(path);
        } else {
            try {
                co_await openDMGFile(path);
            } catch (const std::exception &e) {
                qCWarning(lcUpdate).noquote() << "Cannot open the disk image:" << e.what();
                done = false;
            }
        }
    }
    if (!*alive)
        co_return;
    if (done) {
        VLNavigator::instance().back(true);
        co_return;
    }
    // Closes the dialog first and starts the message detached, so the message does not depend on
    // this dialog or on the coroutine. No member is used after this.
    VLNavigator::instance().back(false);
    vlStartDetached(VLOkDialogWidget::showMessage(QStringLiteral("Update error"),
                                                  QStringLiteral("Unable to update the app. Try again later.")),
                    QStringLiteral("update error message"));
}

QCoro::Task<bool> VLUpdateDesktopDialogWidget::openExeFile(QString path)
{
    QProcess process;
    process.setProgram(path);
    process.setArguments({QStringLiteral("-t"), QStringLiteral("-l"), QStringLiteral("1000")});
    // True means that the process was launched, not that the installation succeeded.
    qint64 pid = 0;
    // The installer runs on its own; Velmora does not wait for it to finish.
    if (!process.startDetached(&pid)) {
        qCWarning(lcUpdate).noquote() << "Cannot start the installer:" << process.errorString();
        co_return false;
    }
    co_return true;
}

QCoro::Task<> VLUpdateDesktopDialogWidget::openDMGFile(QString path)
{
    QProcess process;
    process.setProgram(QStringLiteral("hdiutil"));
    process.setArguments({QStringLiteral("attach"), path});
    qint64 pid = 0;
    // Only a failed launch throws. hdiutil runs detached, so its own exit code is not waited for.
    if (!process.startDetached(&pid))
        throw std::runtime_error("hdiutil cannot be started: " + process.errorString().toStdString());
    qCInfo(lcUpdate).noquote() << "Value: " + QStringLiteral("hdiutil attach (process %1)").arg(pid);
    co_return;
}
