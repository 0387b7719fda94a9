/*
 * Picks one picture source from the route parameters, decodes or requests it, and paints it
 * centred inside the app scaffold. The constructor makes the choice once, and the area widget does
 * the painting. A web picture arrives through a callback, which updates both the page's copy and
 * the area's so that picture() agrees with what is painted.
 */
#include "screens/home/others/vl_image_view_mobile.h"

#include "navigation/vl_navigator.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// An empty value still counts as present; only a missing key or the text "null" gives none.
std::optional<QString> present(const VLRouteParams &params, const QString &key)
{
    const auto it = params.constFind(key);
    if (it == params.cend() || *it == QLatin1String("null"))
        return std::nullopt;
    return *it;
}

// Base64 text that does not decode gives no picture rather than a picture of garbage.
QImage decode(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QImage();
    // Valid base64 that holds no readable image also ends as a null picture.
    return QImage::fromData(*decoded);
}

} // namespace

// The area as large as the page, in the surface colour, with the picture centred.
class VLImageViewArea : public QWidget {
public:
    explicit VLImageViewArea(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("vlImageViewArea"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The palette is read at each paint, so a repaint is enough to take on a new theme.
        VLKitTheme::follow(this, [this] { update(); });
    }
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), VLKitTheme::palette().backgroud);
        if (m_picture.isNull())
            return;
        QSize size = m_picture.size();
        // Scales down only, when either side is too large. A 4000x2000 picture in a 400x800 area
        // becomes 400x200, while a 100x100 one keeps its size.
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_picture);
    }

private:
    QImage m_picture;
};

VLImageViewMobile::VLImageViewMobile(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLImageViewMobile"));
    // Read while this page is being built: it is the current page then.
    const VLRouteParams params = VLNavigator::instance().parameters();
    m_url = present(params, QStringLiteral("url"));
    m_local = present(params, QStringLiteral("local"));
    if (const auto bytes = present(params, QStringLiteral("bytes"))) {
        const auto decoded = QByteArray::fromBase64Encoding(bytes->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // A failed decode stores an empty array rather than none, so m_bytes stays set: the bytes
        // remain the chosen source and the picture is null, with no fall back to the local or web
        // one.
        if (decoded)
            m_bytes = *decoded;
        else
            m_bytes = QByteArray();
    }

    // Made before the source is chosen, because the web request below is given the area.
    m_area = new VLImageViewArea;
    if (m_bytes) {
        m_source = Source::bytes;
        m_picture = QImage::fromData(*m_bytes);
    } else if (m_local) {
        m_source = Source::local;
        m_picture = decode(*m_local);
    } else if (m_url) {
        m_source = Source::url;
        VLNetworkImageCache::instance().request(*m_url, m_area, [this](const QImage &image) {
            m_picture = image;
            m_area->setPicture(image);
        });
    }
    // For a web picture still on its way this sets a null image, which leaves just the background
    // until the callback runs.
    m_area->setPicture(m_picture);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLScaffoldWidget(m_area, 3, PrimaryMenuOption::dashboard));
}
