#pragma once

#include "navigation/vl_route_query.h"

#include <QAbstractButton>
#include <QImage>

#include <optional>

class VLInkRipple;

// The round picture of a record: its base64 picture when it has one, else the picture at its web
// address, else the stand-by logo; on a white circle of `radius`. With a picture and `openOnTap`,
// a tap opens the picture viewer (a dialog on desktop, the "/image_view" page on phones and
// tablets); the stand-by logo ignores taps. A web address is used only when it is http or https:
// anything else (file:, qrc:, ...) counts as no address.
class VLProfileImageWidget : public QAbstractButton {
    Q_OBJECT
public:
    enum class Source { image64, url, standBy };

    VLProfileImageWidget(std::optional<QString> image64, std::optional<QString> url, qreal radius,
                         bool openOnTap = true, QWidget *parent = nullptr);

    // Starts decoding the stand-by logo on a worker thread, once, so the first card or page frame
    // that shows it does not decode it on the window's thread.
    static void decodeStandByAhead();

    Source source() const { return m_source; }
    // The picture drawn now (null while a web picture is loading or when it could not be had).
    QImage picture() const { return m_picture; }
    bool reactsToTaps() const;

    // The parameters of "/image_view" for the picture of this widget.
    VLRouteParams imageViewParams() const;

    QSize sizeHint() const override;

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openViewer();
    void loadFromUrl();

    std::optional<QString> m_image64;
    std::optional<QString> m_url;
    qreal m_radius;
    bool m_openOnTap;
    Source m_source = Source::standBy;
    QImage m_picture;
    VLInkRipple *m_ripple;
};
