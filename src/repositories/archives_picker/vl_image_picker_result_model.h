#pragma once

#include <QByteArray>
#include <QString>

// A picked picture: its bytes for the upload and the same bytes as standard base64 text for the
// record's image_64 and for showing it at once.
struct VLImagePickerResultModel {
    QString image64;
    QByteArray bytes;
};
