#pragma once

#include "repositories/archives_picker/vl_image_picker_result_model.h"

#include <QCoroTask>

#include <optional>

// Lets the user pick one picture from disk.
class VLArchivesPickerRepositoryInterface {
public:
    virtual ~VLArchivesPickerRepositoryInterface() = default;

    // The picked picture, or none when the user cancelled or its bytes could not be read.
    // A failure of the picker itself is raised.
    virtual QCoro::Task<std::optional<VLImagePickerResultModel>> getImageData() = 0;
};
