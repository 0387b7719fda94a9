#pragma once

#include <QScrollArea>

// The body of every management page and dialog: one column that scrolls vertically and never
// horizontally, its content as wide as the view. On desktop the page frame scrolls as a whole too;
// this column keeps the page's own header and grid scrolling inside the frame on every form.
class VLPageColumn : public QScrollArea {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit VLPageColumn(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return widget(); }
    // Height the content needs at this width.
    int contentHeightForWidth(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
