/*
 * Passes the options to the base view, which does all layout and tile building; the platform is
 * read once, at construction.
 */
#include "widgets/grid_and_list/vl_grid_widget.h"

#include "theme/vl_platform_identify.h"

VLGridWidget::VLGridWidget(const VLGridOptions &options, QWidget *parent)
    : VLVirtualItemView(parent)
    , m_desktop(VLPlatformIdentify::isDesktop())
{
    setObjectName(QStringLiteral("vlGrid"));
    setFitContentHeight(true);
    setContentMargins(QMargins(10, 20, 10, 20));
    setColumnCount(m_desktop ? options.desktopCrossAxisCount : options.mobileCrossAxisCount);
    setAspectRatio(m_desktop ? options.desktopAspectRatio : options.mobileAspectRatio);
    setSpacing(options.crossAxisSpacing, options.mainAxisSpacing);
    setItemCount(options.itemCount);
    // Set last: without a builder the base makes no views, so the relayouts above build no tiles.
    setItemBuilder(options.itemBuilder);
}
