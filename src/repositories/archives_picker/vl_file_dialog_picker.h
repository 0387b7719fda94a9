#pragma once

#include "repositories/archives_picker/vl_file_picker_interface.h"

#include <memory>

// The platform file dialog, shown window-modal and awaited: the event loop goes on while it is
// open (no nested loop).
class VLFileDialogPicker : public VLFilePickerInterface {
public:
    QCoro::Task<std::optional<QByteArray>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;

    // `given` when set, else the picker registered in VLRegistry, else a new platform file
    // dialog picker. Resolved at each pick, so a picker registered later is used too.
    static std::shared_ptr<VLFilePickerInterface> resolve(std::shared_ptr<VLFilePickerInterface> given);

private:
    static QCoro::Task<std::optional<QString>> pickOne(QString nameFilter);
};
