#pragma once

#include "repositories/archives_picker/vl_archives_picker_repository_interface.h"
#include "repositories/archives_picker/vl_file_picker_interface.h"

#include <memory>

class VLArchivePickerRepository : public VLArchivesPickerRepositoryInterface {
public:
    // Without a picker of its own it uses the one registered in VLRegistry, else the platform
    // file dialog.
    explicit VLArchivePickerRepository(std::shared_ptr<VLFilePickerInterface> picker = {});

    QCoro::Task<std::optional<VLImagePickerResultModel>> getImageData() override;

private:
    std::shared_ptr<VLFilePickerInterface> m_picker;
};
