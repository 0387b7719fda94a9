#pragma once

#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QList>
#include <QWidget>

#include <optional>

class QAbstractItemModel;
class QAbstractItemDelegate;
class QLabel;

// The table of the management pages: an optional translated title (bold, 18, with 10 below it),
// the header row (each column header in an equal share of the width, every title at the one size
// that lets the narrowest fit), and 10 below it the rows, `rowSpacing` apart.
//
// The rows are a model (usually over a controller's shown list) and a row builder that makes the
// row view of one record; a row view exists only while its row is in sight, so a whole company's
// records open and scroll at once. Without a builder a delegate may paint the rows instead. By
// default the table is as tall as all its rows and scrolls with its page; a page may let it
// scroll by itself instead (setFitContentHeight(false)).
class VLTableInvoicesWidget : public QWidget {
    Q_OBJECT
public:
    VLTableInvoicesWidget(std::optional<QString> title, const QList<VLOptionFilterTable *> &headers,
                          qreal rowSpacing = 15, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;
    // Without a model: the number of rows the builder is asked for.
    void setRowCount(int count);
    int rowCount() const;
    void setRowBuilder(VLVirtualItemView::ItemBuilder builder);
    void setRowDelegate(QAbstractItemDelegate *delegate);
    void setRowHeight(int height);
    void setFitContentHeight(bool fit);

    QList<VLOptionFilterTable *> headers() const { return m_headers; }
    QLabel *titleLabel() const { return m_title; }
    VLVirtualItemView *rowsView() const { return m_rows; }
    qreal rowSpacing() const { return m_rowSpacing; }

    static constexpr int defaultRowHeight = 56;

private:
    void restyle();
    void shareTitleSize();

    std::optional<QString> m_titleKey;
    QList<VLOptionFilterTable *> m_headers;
    qreal m_rowSpacing;
    QLabel *m_title = nullptr;
    VLVirtualItemView *m_rows;
};
