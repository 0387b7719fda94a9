/*
 * Asks a file picker for one picture and returns its bytes together with their base64 text. The
 * picker is resolved anew at each call and held until the user has finished.
 */
#include "repositories/archives_picker/vl_archives_picker_repository.h"

#include "repositories/archives_picker/vl_file_dialog_picker.h"

#include <utility>

VLArchivePickerRepository::VLArchivePickerRepository(std::shared_ptr<VLFilePickerInterface> picker)
    : m_picker(std::move(picker))
{
}

QCoro::Task<std::optional<VLImagePickerResultModel>> VLArchivePickerRepository::getImageData()
{
    const std::shared_ptr<VLFilePickerInterface> picker = VLFileDialogPicker::resolve(m_picker);
    // A failure of the picker itself goes to the caller.
    QCoro::Task<std::optional<QByteArray>> picking = picker->pickImage();
    const std::optional<QByteArray> bytes = co_await std::move(picking);
    // VLFileDialogPicker answers with empty bytes for a file it could not open, which counts as no
    // picture here, like a cancel.
    if (!bytes || bytes->isEmpty())
        co_return std::nullopt;
    VLImagePickerResultModel picked;
    picked.image64 = QString::fromLatin1(bytes->toBase64());
    picked.bytes = *bytes;
    co_return picked;
}
