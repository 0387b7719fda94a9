/*
 * Shows Qt's file dialog without blocking and returns either a picture's content or a chosen
 * file's path. pickImage and pickFile each build a name filter and leave the dialog to pickOne,
 * while resolve decides which picker a caller gets.
 */
#include "repositories/archives_picker/vl_file_dialog_picker.h"

#include "platform/vl_registry.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace {

// Deletion waits for the event loop, so the dialog is not destroyed while it may still be
// delivering its finished signal.
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

// Order of choice: the caller's picker, then the registered one, then a new platform dialog, so
// the result is never null.
std::shared_ptr<VLFilePickerInterface> VLFileDialogPicker::resolve(std::shared_ptr<VLFilePickerInterface> given)
{
    if (given)
        return given;
    if (VLFilePickerInterface *registered = VLRegistry::instance().tryFind<VLFilePickerInterface>()) {
        // The registry owns it for the whole process; share it without taking ownership.
        return std::shared_ptr<VLFilePickerInterface>(registered, [](VLFilePickerInterface *) {});
    }
    return std::make_shared<VLFileDialogPicker>();
}

QCoro::Task<std::optional<QString>> VLFileDialogPicker::pickOne(QString nameFilter)
{
    // QFileDialog is a widget and needs a QApplication; a missing or non-widget application raises
    // the error when the task is awaited.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::runtime_error("no file dialog can be shown without a widget application");

    // Without a parent nothing else can delete the dialog while we wait for it.
    std::unique_ptr<QFileDialog, DeleteLater> dialog(new QFileDialog());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter);
    // Returns at once, so the wait below leaves the event loop running.
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

QCoro::Task<std::optional<QByteArray>> VLFileDialogPicker::pickImage()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // With the formats png and jpg the filter reads "Images (*.png *.jpg)".
    const QString filter = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
    QCoro::Task<std::optional<QString>> picking = pickOne(filter);
    const std::optional<QString> path = co_await std::move(picking);
    if (!path)
        co_return std::nullopt;
    QFile file(*path);
    // Empty bytes, not none, keep an unreadable file apart from a cancelled dialog.
    if (!file.open(QIODevice::ReadOnly))
        co_return QByteArray();
    co_return file.readAll();
}

// Extensions come without a dot: "pdf" and "xml" give "PDF/XML (*.pdf *.xml)". Only the path is
// returned; the file is not opened.
QCoro::Task<std::optional<QString>> VLFileDialogPicker::pickFile(QStringList extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    const QString filter =
        QStringLiteral("%1 (%2)").arg(extensions.join(QLatin1Char('/')).toUpper(), patterns.join(QLatin1Char(' ')));
    QCoro::Task<std::optional<QString>> picking = pickOne(filter);
    co_return co_await std::move(picking);
}
