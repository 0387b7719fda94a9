#pragma once

#include "models/vl_timestamp.h"
#include "repositories/archives_picker/vl_image_picker_result_model.h"

// What the record editors (users, clients, customers) do to a record's picture. Every change
// moves the picture stamp `image_synchronized_in`: the lists keep a device's copy of a picture
// only while that stamp is unchanged, so an unstamped change (a "Delete Photo" made offline)
// would be undone by the next copy written over it.
namespace VLRecordPicture {

// The picked picture: its bytes for the upload, its base64 form to show at once.
template<typename R>
void pick(R &record, const VLImagePickerResultModel &picked)
{
    record.image_64 = picked.image64;
    record.imageBytes = picked.bytes;
    record.image_synchronized_in = VLTimestamp::now();
}

// "Delete Photo": a picture picked in this form and not saved yet goes alone; otherwise the
// stored picture goes.
template<typename R>
void remove(R &record)
{
    if (record.imageBytes.isEmpty())
        record.image.reset();
    record.imageBytes.clear();
    record.image_64.reset();
    record.image_synchronized_in = VLTimestamp::now();
}

} // namespace VLRecordPicture
