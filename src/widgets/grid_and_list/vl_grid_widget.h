#pragma once

#include "widgets/grid_and_list/vl_virtual_item_view.h"

// The parameters of a grid of cards: the tile builder, the column count and tile aspect ratio
// (width / height) for desktop and for phones and tablets, the spacing, and the item count.
struct VLGridOptions {
    VLVirtualItemView::ItemBuilder itemBuilder{};
    double desktopAspectRatio = 1.0;
    double mobileAspectRatio = 1.0;
    int desktopCrossAxisCount = 1;
    int mobileCrossAxisCount = 1;
    int crossAxisSpacing = 0;
    int mainAxisSpacing = 0;
    int itemCount = 0;
};

// The grid of cards of the management pages: the desktop or the phone pair of column count and
// aspect ratio (chosen when the grid is built), 10 of space at the left and right and 20 above and
// below. With fewer than one item it is an empty box. It is as tall as its content and scrolls
// with its page; tiles are built only while they are in sight (see VLVirtualItemView), so a grid of
// a whole company's records stays light. A page may pass a model instead of the count.
class VLGridWidget : public VLVirtualItemView {
    Q_OBJECT
public:
    explicit VLGridWidget(const VLGridOptions &options, QWidget *parent = nullptr);

    bool isDesktopForm() const { return m_desktop; }

private:
    bool m_desktop;
};
