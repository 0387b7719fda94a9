#pragma once

#include <QByteArray>

// Recompresses a picture to JPEG, keeping its size in pixels. Runs on any thread.
class VLImageCompressor {
public:
    // Bytes the image reader cannot decode come back unchanged.
    static QByteArray toJpeg(const QByteArray &bytes, int quality);
};
