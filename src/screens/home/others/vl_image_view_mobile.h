#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

// The picture viewer of the phone and tablet form ("/image_view"): one picture over the page, at
// its own size or scaled down to fit. Parameters "url", "local" (base64) and "bytes" (base64);
// "null" or a missing key means absent. The bytes win over the local picture, which wins over the
// web address.
class VLImageViewMobile : public QWidget {
    Q_OBJECT

public:
    explicit VLImageViewMobile(QWidget *parent = nullptr);

    enum class Source { none, bytes, local, url };
    Source source() const { return m_source; }
    // The picture shown now (null while a web picture loads, or when none could be had).
    QImage picture() const { return m_picture; }

private:
    std::optional<QString> m_url;
    std::optional<QString> m_local;
    std::optional<QByteArray> m_bytes;
    Source m_source = Source::none;
    QImage m_picture;
    class VLImageViewArea *m_area = nullptr;
};
