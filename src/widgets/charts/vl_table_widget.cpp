/*
 * Stacks an optional title, a row of column headers and a virtual list of rows, and hands model,
 * count, delegate and height calls on to that list. Headers and rows are separate widgets, so
 * their columns line up only through equal shares and a minimum width that the wrapped row builder
 * copies from a row's buttons to the last header. Headers signal a change of fitting size, and the
 * smallest one is then given to all of them.
 */
#include "widgets/charts/vl_table_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/charts/table_cards/vl_table_row_card.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

VLTableInvoicesWidget::VLTableInvoicesWidget(std::optional<QString> title, const QList<VLOptionFilterTable *> &headers,
                                             qreal rowSpacing, QWidget *parent)
    : QWidget(parent)
    , m_titleKey(std::move(title))
    , m_headers(headers)
    , m_rowSpacing(rowSpacing)
    , m_rows(new VLVirtualItemView(this))
{
    setObjectName(QStringLiteral("vlTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_titleKey) {
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("vlTableTitle"));
        layout->addWidget(m_title);
        layout->addSpacing(10);
    }
    auto *headerRow = new QHBoxLayout();
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    for (VLOptionFilterTable *header : headers) {
        if (!header)
            continue;
        // The table now owns the header, while m_headers keeps plain pointers. Null entries
        // skipped here stay in that list, so every later use has to check for null again.
        header->setParent(this);
        // Equal shares whatever the titles ask for, like the cells of the rows below them.
        header->setSizePolicy(QSizePolicy::Ignored, header->sizePolicy().verticalPolicy());
        headerRow->addWidget(header, 1);
        connect(header, &VLOptionFilterTable::fittingSizeChanged, this, &VLTableInvoicesWidget::shareTitleSize);
    }
    layout->addLayout(headerRow);
    layout->addSpacing(10);

    m_rows->setObjectName(QStringLiteral("vlTableRows"));
    m_rows->setColumnCount(1);
    m_rows->setItemHeight(defaultRowHeight);
    // The list takes whole pixels: a spacing of 14.5 becomes 15 here, while rowSpacing() still
    // returns 14.5.
    m_rows->setSpacing(0, int(std::round(rowSpacing)));
    m_rows->setFitContentHeight(true);
    layout->addWidget(m_rows, 1);
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLTableInvoicesWidget::setModel(QAbstractItemModel *model)
{
    m_rows->setModel(model);
}

QAbstractItemModel *VLTableInvoicesWidget::model() const
{
    return m_rows->model();
}

void VLTableInvoicesWidget::setRowCount(int count)
{
    m_rows->setItemCount(count);
}

int VLTableInvoicesWidget::rowCount() const
{
    return m_rows->itemCount();
}

void VLTableInvoicesWidget::setRowBuilder(VLVirtualItemView::ItemBuilder builder)
{
    // A row's buttons cell takes at least the buttons' width; the last header cell does the same,
    // so each title stays over its column.
    m_rows->setItemBuilder([this, builder = std::move(builder)](int row) -> QWidget * {
        // Button widths are known only once a row is built, so the last header widens as rows come
        // into sight. It is only ever raised: widths of 80, 120 and 90 leave it at 120. An empty
        // builder yields null, which the cast below lets through.
        QWidget *view = builder ? builder(row) : nullptr;
        if (auto *card = qobject_cast<VLTableRowCard *>(view); card && !m_headers.isEmpty() && m_headers.last()) {
            if (m_headers.last()->minimumWidth() < card->buttonsWidth())
                m_headers.last()->setMinimumWidth(card->buttonsWidth());
        }
        return view;
    });
}

void VLTableInvoicesWidget::setRowDelegate(QAbstractItemDelegate *delegate)
{
    m_rows->setItemDelegate(delegate);
}

void VLTableInvoicesWidget::setRowHeight(int height)
{
    m_rows->setItemHeight(height);
}

void VLTableInvoicesWidget::setFitContentHeight(bool fit)
{
    m_rows->setFitContentHeight(fit);
}

void VLTableInvoicesWidget::shareTitleSize()
{
    // One head, one size of title: the one the narrowest title needs.
    int size = VLOptionFilterTable::kFullSize;
    // With fitting sizes of 14, 11 and 13, all below the full size, every title gets 11. Without
    // headers nothing is set.
    for (const VLOptionFilterTable *header : std::as_const(m_headers)) {
        if (header)
            size = std::min(size, header->fittingSize());
    }
    for (VLOptionFilterTable *header : std::as_const(m_headers)) {
        if (header)
            header->setSharedSize(size);
    }
}

void VLTableInvoicesWidget::restyle()
{
    if (!m_title || !m_titleKey)
        return;
    VLTextStyle::applyTo(m_title, VLTextStyle::withSize(VLTextStyle::textRegularBold(), 18), VLKitTheme::palette().black);
    m_title->setText(VLKitTheme::text(*m_titleKey));
}
