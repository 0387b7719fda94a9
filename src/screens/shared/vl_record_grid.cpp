/*
 * Turns record options into a grid widget whose tiles are made from the model's rows, and looks up
 * the tile built for a row. create() sets the tile builder, column limits and rebinder first and
 * attaches the model last, so they are in place before the view has rows.
 */
#include "screens/shared/vl_record_grid.h"

#include "widgets/grid_and_list/vl_grid_widget.h"

#include <QAbstractItemModel>
#include <QPointer>

VLGridWidget *VLRecordGrid::create(QAbstractItemModel *model, const VLRecordGridOptions &options, OnOpen onOpen,
                                   QWidget *parent)
{
    VLGridOptions grid;
    grid.desktopAspectRatio = options.aspectRatio;
    grid.mobileAspectRatio = options.mobileAspectRatio.value_or(options.aspectRatio);
    grid.desktopCrossAxisCount = options.desktopColumns;
    grid.mobileCrossAxisCount = options.mobileColumns;
    grid.crossAxisSpacing = options.spacing;
    grid.mainAxisSpacing = options.spacing;
    // The grid's callbacks can outlive the model; the guarded pointer then reads null and they
    // build or rebind nothing.
    const QPointer<QAbstractItemModel> rows(model);
    const VLRecordTileWidget::Options tile = options.tile;
    grid.itemBuilder = [rows, tile, builder = options.tileBuilder, onOpen = std::move(onOpen)](int row) -> QWidget * {
        if (!rows)
            return nullptr;
        if (builder)
            return builder(rows->index(row, 0));
        return new VLRecordTileWidget(rows->index(row, 0), onOpen, tile);
    };
    auto *view = new VLGridWidget(grid, parent);
    view->setObjectName(QStringLiteral("vlRecordGrid"));
    if (view->isDesktopForm()) {
        view->setMinimumCellWidth(options.minimumTileWidth);
        view->setKeepColumns(options.keepColumns);
    }
    // Only the standard tile is known to have setRow(), so tiles from a tileBuilder get no
    // rebinder here.
    if (!options.tileBuilder) {
        // The standard tiles in sight show the rows now in their cells when the rows change.
        view->setItemRebinder([rows](QWidget *built, int row) {
            auto *tile = qobject_cast<VLRecordTileWidget *>(built);
            if (!tile || !rows)
                return false;
            tile->setRow(rows->index(row, 0));
            return true;
        });
    }
    view->setModel(model);
    return view;
}

VLRecordTileWidget *VLRecordGrid::tileAt(VLGridWidget *grid, int row)
{
    // Also null when a tileBuilder made a widget of another type.
    return grid ? qobject_cast<VLRecordTileWidget *>(grid->itemWidget(row)) : nullptr;
}
