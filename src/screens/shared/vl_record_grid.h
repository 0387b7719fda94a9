#pragma once

#include "screens/shared/vl_record_tile_widget.h"

#include <functional>
#include <optional>

class QAbstractItemModel;
class QModelIndex;
class QWidget;
class VLGridWidget;

// A grid of record tiles over a list model (VLShownListModel, VLSearchFilterModel): the kit's
// VLGridWidget, so only the tiles in sight exist, and a model reset rebuilds them. Each tile keeps
// the uuid of its record and hands it to `onOpen` when tapped.
//
// A kind with cards of its own (a photo, a menu, a one-line card) gives a `tileBuilder`: it makes
// the view of one row from the row's index when the row comes into sight; the view takes what it
// shows from that row and keeps the row's uuid for its actions.
// The desktop record cards (users, clients, customers, employees, salaries) are drawn for 275
// wide and shrink as a whole in a narrower cell: below this width their texts would be too small
// to read, and a narrower window shows fewer columns instead (a 1280 wide window keeps its six).
inline constexpr int kVLLeastRecordCardWidth = 140;

struct VLRecordGridOptions {
    int desktopColumns = 6;
    int mobileColumns = 2;
    double aspectRatio = 355.0 / 169.0;
    // Phones and tablets, when their cells are shaped differently.
    std::optional<double> mobileAspectRatio{};
    int spacing = 10;
    // Desktop cells never narrower (0: no limit); a narrow window shows fewer columns instead, or,
    // with keepColumns, the grid asks for the room of all its columns (a dialog widens for it).
    int minimumTileWidth = 0;
    bool keepColumns = false;
    VLRecordTileWidget::Options tile{};
    std::function<QWidget *(const QModelIndex &row)> tileBuilder{};
};

class VLRecordGrid {
public:
    using OnOpen = std::function<void(const QString &uuid)>;

    static VLGridWidget *create(QAbstractItemModel *model, const VLRecordGridOptions &options, OnOpen onOpen,
                                QWidget *parent = nullptr);
    // The tile built for a row now (null while it is out of sight).
    static VLRecordTileWidget *tileAt(VLGridWidget *grid, int row);
};
