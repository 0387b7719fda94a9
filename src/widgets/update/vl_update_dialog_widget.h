#pragma once

#include "models/vl_update_desktop_model.h"
#include "repositories/api/update_desktop/vl_installer_authenticity_interface.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QNetworkReply;
class QScrollArea;
class QVBoxLayout;
class VLAutoSizeText;
class VLDecoratedBox;
class VLSimpleSquareButton;
class VLUpdateProgressRing;

// The desktop update dialog: lists the changes of the published version, downloads its installer
// into the documents folder with a progress ring, checks that the file is the publisher's, and
// starts it. Shown through VLDialog::showDialog; closes with true after the installer was started,
// false after "Cancel" or a failed install step, none with the close button.
class VLUpdateDesktopDialogWidget : public QWidget {
    Q_OBJECT

public:
    explicit VLUpdateDesktopDialogWidget(const VLUpdateDesktopModel &manifest, QWidget *parent = nullptr);
    ~VLUpdateDesktopDialogWidget() override;

    // State, as the dialog shows it.
    double downloadProgress() const { return m_downloadProgress; }
    bool isDownloading() const { return m_isDownloading; }
    std::optional<QString> downloadedFilePath() const { return m_downloadedFilePath; }
    // False while a download runs whose total size is not known (the ring spins, no number).
    bool progressKnown() const { return m_progressKnown; }

    // The installer's file name: the part after the last "/" of the platform's path. Refused
    // (none): empty, only dots, a backslash, a colon or a control character.
    static std::optional<QString> installerFileName(const QString &installerPath);
    // A version as a decimal number that keeps one digit after the point for whole numbers:
    // 2 -> "2.0", 0.25 -> "0.25", 0.1 -> "0.1".
    static QString versionText(double version);
    // "What's New in @value version:" with the platform's version ("-" off Windows and macOS).
    QString headingText() const;

    // The "Update Now!" and "Install Now!" actions, and "Cancel".
    QCoro::Task<> download();
    QCoro::Task<> install();
    void cancel();

    // A progress report of the running transfer (bytes received, bytes expected in total, 0 or
    // less when the server does not say): sets the share and redraws.
    void reportProgress(qint64 received, qint64 total);

    // Starts the installer at `path` with "-t", "-l", "1000"; true when it started.
    static QCoro::Task<bool> openExeFile(QString path);
    // Mounts the disk image with `hdiutil attach <path>`; throws when the tool cannot start.
    static QCoro::Task<> openDMGFile(QString path);

    // Seams, for tests and for deployments that check installers their own way. Null / empty
    // restores the default: the platform's code-signature check, the platform's documents folder.
    static void setAuthenticityCheck(std::shared_ptr<VLInstallerAuthenticityInterface> check);
    static void setDocumentsDirectory(const QString &directory);

    static constexpr int desktopCardSize = 250;
    static constexpr int mobileCardSize = 200;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fitChangesScroll();
    void restyle();
    void redraw();
    void stopDownload();
    QCoro::Task<> runMainAction();
    QCoro::Task<> failDownload(std::shared_ptr<bool> alive);
    static QString documentsDirectory();
    static std::shared_ptr<VLInstallerAuthenticityInterface> authenticityCheck();

    VLUpdateDesktopModel m_manifest;
    double m_downloadProgress = 0;
    bool m_isDownloading = false;
    bool m_progressKnown = true;
    std::optional<QString> m_downloadedFilePath;

    // Cleared when the dialog closes: a transfer or check still running then touches nothing.
    std::shared_ptr<bool> m_alive;
    QPointer<QNetworkReply> m_reply;
    bool m_shown = false;

    bool m_desktop = true;
    VLDecoratedBox *m_card = nullptr;
    QLabel *m_title = nullptr;
    VLUpdateProgressRing *m_ring = nullptr;
    QWidget *m_changesPart = nullptr;
    VLAutoSizeText *m_heading = nullptr;
    QScrollArea *m_changesScroll = nullptr;
    QWidget *m_changesList = nullptr;
    QList<QLabel *> m_changeLabels;
    QList<QWidget *> m_changeDots;
    VLSimpleSquareButton *m_cancelButton = nullptr;
    VLSimpleSquareButton *m_mainButton = nullptr;
};
