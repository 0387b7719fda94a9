#pragma once

#include "navigation/vl_route_query.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>

class VLInkRipple;
class VLPopUpDialogWidget;

// The editable picture of the create and edit forms, 100 x 100. Without any picture: a dotted
// circle around "Upload Photo", and a tap picks a picture (on every platform). With a picture: the
// picture in a circle; a tap opens the viewer (dialog on desktop, "/image_view" on phones and
// tablets). A stored picture (base64 or web address) also gets a pencil badge at the bottom right
// that opens a menu with "Change photo" and "Delete Photo". Web addresses other than http and https
// count as no picture.
class VLCircleAvatarProfile : public QAbstractButton {
    Q_OBJECT
public:
    VLCircleAvatarProfile(std::optional<QString> image64, std::optional<QString> url, std::optional<QByteArray> bytes,
                          qreal radius = 50, std::function<void()> onChangePhoto = {},
                          std::function<void()> onDeletePhoto = {}, QWidget *parent = nullptr);

    bool hasPicture() const;
    bool hasBadge() const { return m_badge != nullptr; }
    VLPopUpDialogWidget *badge() const { return m_badge; }
    // The picture drawn now (null while none is shown or a web picture is loading).
    QImage picture() const { return m_picture; }
    // The parameters of "/image_view" for the current picture.
    VLRouteParams imageViewParams() const;

    // The dotted border: stroke 0.7 wide, dashes 15 long with gaps of 10, 2 inside the edge.
    static constexpr qreal dashStroke = 0.7;
    static constexpr qreal dashLength = 15;
    static constexpr qreal dashGap = 10;

    QSize sizeHint() const override;

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onTap();
    void restyle();

    std::optional<QString> m_image64;
    std::optional<QString> m_url;
    std::optional<QByteArray> m_bytes;
    qreal m_radius;
    std::function<void()> m_onChangePhoto;
    std::function<void()> m_onDeletePhoto;
    QImage m_picture;
    VLPopUpDialogWidget *m_badge = nullptr;
    VLInkRipple *m_ripple;
};
