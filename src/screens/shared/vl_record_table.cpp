/*
 * Builds a table over a list model and ties its visibility to the row count, so the header goes
 * with the last row.
 */
#include "screens/shared/vl_record_table.h"

#include "widgets/charts/vl_table_widget.h"

#include <QAbstractItemModel>
#include <QPointer>

VLTableInvoicesWidget *VLRecordTable::create(QAbstractItemModel *model, const VLRecordTableOptions &options,
                                             QWidget *parent)
{
    QList<VLOptionFilterTable *> headers;
    for (const VLRecordTableColumn &column : options.columns)
        headers << new VLOptionFilterTable(column.titleKey, {}, column.alignment);
    auto *table = new VLTableInvoicesWidget(options.titleKey, headers, options.rowSpacing, parent);
    table->setObjectName(QStringLiteral("vlRecordTable"));
    table->setRowHeight(options.rowHeight);
    const QPointer<QAbstractItemModel> rows(model);
    // The builder is copied because `options` may be gone when a row is built; the guarded pointer
    // gives a null row view once the model is destroyed.
    table->setRowBuilder([rows, builder = options.rowBuilder](int row) -> QWidget * {
        if (!rows || !builder)
            return nullptr;
        return builder(rows->index(row, 0));
    });
    table->setModel(model);
    const auto follow = [table, rows] {
        const bool shown = rows && rows->rowCount() > 0;
        // Shown only inside its page: a table without a parent would open as a window.
        if (!shown || table->parentWidget())
            table->setVisible(shown);
    };
    // With the table as context object these connections end with it, so `follow` never runs on a
    // deleted table.
    QObject::connect(model, &QAbstractItemModel::modelReset, table, follow);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, table, follow);
    // Rows already in the model send no signal, so the first state is set here.
    follow();
    return table;
}
