/*
 * Turns a wanted logo width into the height VLImage takes, from the picture's own proportions.
 */
#include "widgets/scaffold/vl_shell_logo.h"

#include "theme/vl_assets.h"
#include "theme/vl_images_path.h"
#include "widgets/images/vl_image.h"

#include <QBuffer>
#include <QImageReader>

qreal VLShellLogo::heightForWidth(const QString &path, qreal width)
{
    QByteArray bytes = VLAssets::read(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize natural = QImageReader(&buffer).size();
    if (!natural.isValid() || natural.width() <= 0)
        return width;
    // A 400 by 100 picture at width 120 gives 120 * 100 / 400 = 30.
    return width * natural.height() / natural.width();
}

VLImage *VLShellLogo::create(qreal width, QWidget *parent)
{
    return new VLImage(VLImagesPath::logo1, heightForWidth(VLImagesPath::logo1, width), parent);
}
