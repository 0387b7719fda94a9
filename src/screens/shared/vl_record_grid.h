#pragma once

#include "screens/shared/vl_record_tile_widget.h"

#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QWidget;
class VLGridWidget;

// A grid of record tiles over a list model (VLShownListModel, VLSearchFilterModel): the kit's
// VLGridWidget, so only the tiles in sight exist, and a model reset rebuilds them. Each tile keeps
// the uuid of its record and hands it to `onOpen` when tapped.
struct VLRecordGridOptions {
    int desktopColumns = 6;
    int mobileColumns = 2;
    double aspectRatio = 355.0 / 169.0;
    int spacing = 10;
    VLRecordTileWidget::Options tile{};
};

class VLRecordGrid {
public:
    using OnOpen = std::function<void(const QString &uuid)>;

    static VLGridWidget *create(QAbstractItemModel *model, const VLRecordGridOptions &options, OnOpen onOpen,
                                QWidget *parent = nullptr);
    // The tile built for a row now (null while it is out of sight).
    static VLRecordTileWidget *tileAt(VLGridWidget *grid, int row);
};
