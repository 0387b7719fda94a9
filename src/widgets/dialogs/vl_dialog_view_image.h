#pragma once

#include "widgets/vl_box_decoration.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class VLCloseDialogWidget;
class VLDecoratedBox;

// The decoration of a picture box: filled with `color` and covered by the picture (scaled to fill,
// cropped), taken from the first source given: `bytes`, else `local` (base64 text), else `url`
// (loaded over the network; only http and https). With no source: an empty decoration. A source
// that does not decode leaves the box filled but without a picture.
//
// A picture from `url` that is not cached yet arrives later: `onLoaded` gets the finished
// decoration then, only while `context` exists (and not at all when loading fails).
VLBoxDecoration getBoxDecorationFromImage(const QColor &color, const std::optional<QString> &local,
                                          const std::optional<QByteArray> &bytes, const std::optional<QString> &url,
                                          QObject *context = nullptr,
                                          std::function<void(const VLBoxDecoration &)> onLoaded = {});

// The picture viewer of the desktop form: a 650 x 650 frame with a 615 x 615 panel and the
// 600 x 600 picture box, the close button in the top left corner (plus a transparent margin all
// round for the close button's shadow).
class VLDialogViewImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLDialogViewImageWidget(std::optional<QString> url = std::nullopt,
                                     std::optional<QString> local = std::nullopt,
                                     std::optional<QByteArray> bytes = std::nullopt, QWidget *parent = nullptr);

    // The picture shown now (null while none is, or when it could not be had).
    QImage picture() const;

    static constexpr int frameSize = 650;
    static constexpr int panelSize = 615;
    static constexpr int pictureSize = 600;

private:
    void restyle();

    std::optional<QString> m_url;
    std::optional<QString> m_local;
    std::optional<QByteArray> m_bytes;
    VLDecoratedBox *m_panel;
    VLDecoratedBox *m_picture;
    VLCloseDialogWidget *m_close;
};
