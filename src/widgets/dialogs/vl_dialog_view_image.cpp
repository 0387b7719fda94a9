/*
 * Turns picture bytes, base64 text or a web address into a box decoration and shows it in a viewer
 * of fixed size. The sources are stored at construction, and restyle() rebuilds the panel and
 * picture decorations from them, so it can run again on a theme change. An address missing from
 * the cache gives a plain box at first, and a callback swaps in the full decoration when the
 * picture arrives.
 */
#include "widgets/dialogs/vl_dialog_view_image.h"

#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>

namespace {

// Pictures larger than this are decoded smaller: the boxes they fill are far smaller.
constexpr int kMaxDecodedSide = 2048;

QImage decode(const QByteArray &data)
{
    // Empty or unreadable data gives a null image, which stands for "no picture" from here on.
    if (data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is asked before read() so that the scaled size can still take effect: 4096 x 3072
    // is decoded as 2048 x 1536. A picture whose format reports no size is read in full.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxDecodedSide || size.height() > kMaxDecodedSide))
        reader.setScaledSize(size.scaled(kMaxDecodedSide, kMaxDecodedSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

VLBoxDecoration getBoxDecorationFromImage(const QColor &color, const std::optional<QString> &local,
                                          const std::optional<QByteArray> &bytes, const std::optional<QString> &url,
                                          QObject *context, std::function<void(const VLBoxDecoration &)> onLoaded)
{
    VLBoxDecoration decoration;
    if (!bytes && !local && !url)
        return decoration;
    decoration.color = color;
    if (bytes) {
        decoration.image = decode(*bytes);
    } else if (local) {
        // One illegal character rejects the whole text instead of decoding it to damaged bytes.
        const auto decoded = QByteArray::fromBase64Encoding(local->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            decoration.image = decode(*decoded);
    } else if (url) {
        VLNetworkImageCache &cache = VLNetworkImageCache::instance();
        decoration.image = cache.cached(*url);
        if (decoration.image.isNull() && context && onLoaded && VLNetworkImageCache::isAllowedAddress(*url)) {
            // The callback keeps its own copy of the decoration, since the local one is gone when
            // the picture arrives. A null image means that loading failed, and the box is left as
            // it is.
            cache.request(*url, context, [decoration, onLoaded](const QImage &image) {
                if (image.isNull())
                    return;
                VLBoxDecoration loaded = decoration;
                loaded.image = image;
                onLoaded(loaded);
            });
        }
    }
    return decoration;
}

VLDialogViewImageWidget::VLDialogViewImageWidget(std::optional<QString> url, std::optional<QString> local,
                                                 std::optional<QByteArray> bytes, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_local(std::move(local))
    , m_bytes(std::move(bytes))
    , m_panel(new VLDecoratedBox(this))
    , m_picture(new VLDecoratedBox(this))
    , m_close(new VLCloseDialogWidget(this))
{
    setObjectName(QStringLiteral("vlDialogViewImage"));
    m_panel->setObjectName(QStringLiteral("vlDialogViewImagePanel"));
    m_picture->setObjectName(QStringLiteral("vlDialogViewImagePicture"));
    const int pad = VLCloseDialogWidget::shadowPad;
    setFixedSize(frameSize + 2 * pad, frameSize + 2 * pad);
    // Both boxes are centred in the frame: the panel is inset by (650 - 615) / 2 = 17 in whole
    // pixels and the picture by 25, plus the shadow margin.
    m_panel->setGeometry(pad + (frameSize - panelSize) / 2, pad + (frameSize - panelSize) / 2, panelSize, panelSize);
    m_picture->setGeometry(pad + (frameSize - pictureSize) / 2, pad + (frameSize - pictureSize) / 2, pictureSize,
                           pictureSize);
    // The close button stands at the start of a row along the frame's top edge.
    const int closeSide = VLCloseDialogWidget::buttonSize + 2 * pad;
    m_close->setGeometry(0, 0, closeSide, closeSide);
    m_close->raise();
    VLKitTheme::follow(this, [this] { restyle(); });
}

QImage VLDialogViewImageWidget::picture() const
{
    return m_picture->decoration().image;
}

void VLDialogViewImageWidget::restyle()
{
    const QColor surface = VLKitTheme::palette().backgroud;
    VLBoxDecoration panel;
    panel.color = surface;
    panel.borderRadius = 10;
    m_panel->setDecoration(panel);

    // Each run resolves the sources anew, so bytes and base64 text are decoded again, while an
    // address is first looked up in the cache. The guarded pointer keeps a late picture from
    // reaching a deleted box.
    QPointer<VLDecoratedBox> box(m_picture);
    VLBoxDecoration picture = getBoxDecorationFromImage(surface, m_local, m_bytes, m_url, m_picture,
                                                        [box](const VLBoxDecoration &loaded) {
                                                            if (box)
                                                                box->setDecoration(loaded);
                                                        });
    if (picture.isEmpty())
        picture.color = surface; // the box stays plain
    m_picture->setDecoration(picture);
}
