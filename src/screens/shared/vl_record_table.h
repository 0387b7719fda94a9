#pragma once

#include "widgets/charts/vl_option_filter_table.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QModelIndex;
class QWidget;
class VLTableInvoicesWidget;

// The table presentation of a list of records (desktop list mode): the kit's table over a list
// model (VLShownListModel, VLSearchFilterModel), its header cells from `columns` (translated, with
// sort arrows that do nothing), and one row view per row in sight, made by `rowBuilder` from the
// row's index; the view keeps the row's uuid for its buttons. While the model has no rows the
// table is hidden, header included.
struct VLRecordTableColumn {
    QString titleKey;
    VLOptionFilterTable::Alignment alignment = VLOptionFilterTable::Alignment::start;
};

struct VLRecordTableOptions {
    std::optional<QString> titleKey{};
    QList<VLRecordTableColumn> columns{};
    int rowHeight = 44;
    qreal rowSpacing = 15;
    std::function<QWidget *(const QModelIndex &row)> rowBuilder{};
};

class VLRecordTable {
public:
    static VLTableInvoicesWidget *create(QAbstractItemModel *model, const VLRecordTableOptions &options,
                                         QWidget *parent = nullptr);
};
