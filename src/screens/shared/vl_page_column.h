#pragma once

#include <QScrollArea>

// The body of every management page and dialog: one column that scrolls vertically and never
// horizontally, its content as wide as the view. Inside a page that scrolls already (the desktop
// page frame scrolls as a whole) the column does not scroll too: it is as high as its content and
// the page scrolls it, so a page never shows two scroll bars nor a column reaching below the
// window.
//
// Whether the column scrolls is decided from its own size and its content's height at the full
// width alone, and the scroll bar then stays for as long as that answer holds. Content that gets
// lower as it gets narrower (a grid of fixed-shape cards) fits beside the bar where it does not
// fit without it; asking again at each width would show and hide the bar for ever.
class VLPageColumn : public QScrollArea {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit VLPageColumn(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return widget(); }
    // Height the content needs at this width.
    int contentHeightForWidth(int width) const;
    // False inside a page that scrolls already.
    bool scrollsItself() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseScrollBar();
    // The content's height at the width the column has (or will have, before its first layout).
    int contentHeight() const;
};
