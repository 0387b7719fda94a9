#pragma once

#include <QString>

// The result of a picture upload: the address under which the storage serves the file.
struct VLFTPResultModel {
    QString url;
};
