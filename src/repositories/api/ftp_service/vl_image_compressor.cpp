#include "repositories/api/ftp_service/vl_image_compressor.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

QByteArray VLImageCompressor::toJpeg(const QByteArray &bytes, int quality)
{
    QBuffer input;
    input.setData(bytes);
    if (!input.open(QIODevice::ReadOnly))
        return bytes;
    QImageReader reader(&input);
    // Phone pictures carry their orientation in the metadata; the stored JPEG is upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return bytes;

    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: put transparent parts on white rather than black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.setDevicePixelRatio(image.devicePixelRatio());
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }

    QByteArray out;
    QBuffer output(&out);
    if (!output.open(QIODevice::WriteOnly))
        return bytes;
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return bytes;
    return out;
}
