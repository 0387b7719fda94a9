#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include "platform/vl_sliced_delete.h"
#include "widgets/vl_input_hold.h"
#include "widgets/vl_scroll_bar.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

namespace {

// How long one turn may spend making and showing views before the rest wait for the next turn.
constexpr qint64 kBuildSliceNs = 5'000'000;

// The longest the cells' old pixels stay after a scroll while the views coming into sight are
// built: past it the cells show as they are.
constexpr int kMostHoldMs = 250;

// A view that leaves its cell. It may be dropped from inside its own tap handler: it goes once
// that returns, and a screenful of them goes a slice at a time, not in the turn that builds and
// paints the cells coming in.
void retire(QWidget *view)
{
    view->hide();
    VLSlicedDelete::later(view);
}

} // namespace

VLVirtualItemView::VLVirtualItemView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new VLScrollBar(Qt::Vertical, this));
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Cells stand from the top left; built views paint themselves and the delegate's cells are
    // painted again on every change of the layout (repaintCells). A change of height (a fitted grid
    // whose items changed) then repaints only what comes into sight.
    setAttribute(Qt::WA_StaticContents);
    viewport()->setAttribute(Qt::WA_StaticContents);
    m_buildTimer.setSingleShot(true);
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &VLVirtualItemView::buildTurn);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kMostHoldMs);
    connect(&m_holdTimer, &QTimer::timeout, this, &VLVirtualItemView::endHold);
}

VLVirtualItemView::~VLVirtualItemView()
{
    // The views are children of the viewport and go with it; only the ancestors' filters stay.
    for (const auto &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    if (m_leading)
        m_leading->removeEventFilter(this);
}

void VLVirtualItemView::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    for (const auto &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    if (model) {
        auto reset = [this] {
            releaseAllViews();
            relayout();
        };
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, reset)
                           << connect(model, &QAbstractItemModel::rowsInserted, this,
                                      [this](const QModelIndex &parent, int first, int last) {
                                          if (parent.isValid())
                                              return;
                                          shiftViews(first, last - first + 1);
                                          relayout();
                                      })
                           << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                      [this](const QModelIndex &parent, int first, int last) {
                                          if (parent.isValid())
                                              return;
                                          for (int index = first; index <= last; ++index)
                                              dropView(index);
                                          shiftViews(last + 1, first - last - 1);
                                          relayout();
                                      })
                           << connect(model, &QAbstractItemModel::rowsMoved, this, reset)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, reset)
                           << connect(model, &QAbstractItemModel::destroyed, this, reset)
                           << connect(model, &QAbstractItemModel::dataChanged, this,
                                      [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                          // A changed record gets a freshly built view.
                                          for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                                              dropView(row);
                                          updateVisibleViews();
                                          repaintCells();
                                      });
    }
    dropAllViews();
    relayout();
}

QAbstractItemModel *VLVirtualItemView::model() const
{
    return m_model;
}

void VLVirtualItemView::setItemCount(int count)
{
    m_count = std::max(0, count);
    if (!m_model) {
        dropAllViews();
        relayout();
    }
}

int VLVirtualItemView::itemCount() const
{
    if (m_model)
        return m_model->rowCount();
    return m_count;
}

void VLVirtualItemView::setItemBuilder(ItemBuilder builder)
{
    m_builder = std::move(builder);
    dropAllViews();
    relayout();
}

void VLVirtualItemView::setItemRebinder(ItemRebinder rebinder)
{
    m_rebinder = std::move(rebinder);
}

void VLVirtualItemView::setItemDelegate(QAbstractItemDelegate *delegate)
{
    m_delegate = delegate;
    viewport()->update();
}

void VLVirtualItemView::setColumnCount(int columns)
{
    m_columns = std::max(1, columns);
    relayout();
}

int VLVirtualItemView::columnCount() const
{
    return m_columns;
}

void VLVirtualItemView::setMinimumCellWidth(int width)
{
    m_minCellWidth = std::max(0, width);
    updateGeometry();
    relayout();
}

void VLVirtualItemView::setKeepColumns(bool keep)
{
    m_keepColumns = keep;
    updateGeometry();
    relayout();
}

int VLVirtualItemView::columnsFor(int viewportWidth) const
{
    if (m_minCellWidth <= 0 || m_keepColumns)
        return m_columns;
    const int available = viewportWidth - m_margins.left() - m_margins.right();
    const int fitting = (available + m_crossSpacing) / (m_minCellWidth + m_crossSpacing);
    return std::clamp(fitting, 1, m_columns);
}

int VLVirtualItemView::shownColumnCount() const
{
    return columnsFor(viewport()->width());
}

void VLVirtualItemView::setAspectRatio(double widthToHeight)
{
    m_aspect = widthToHeight > 0.0 ? widthToHeight : 0.0;
    relayout();
}

double VLVirtualItemView::aspectRatio() const
{
    return m_aspect;
}

void VLVirtualItemView::setItemHeight(int height)
{
    m_itemHeight = std::max(1, height);
    relayout();
}

void VLVirtualItemView::setSpacing(int crossAxis, int mainAxis)
{
    m_crossSpacing = std::max(0, crossAxis);
    m_mainSpacing = std::max(0, mainAxis);
    relayout();
}

void VLVirtualItemView::setContentMargins(const QMargins &margins)
{
    m_margins = margins;
    relayout();
}

void VLVirtualItemView::setFitContentHeight(bool fit)
{
    if (m_fit == fit)
        return;
    m_fit = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Fitting, its height is its height for the width it is offered, never one taken at the width it
    // has now: a minimum that followed the present width would let a scrolling page around it
    // narrow for its scroll bar, find the content lower, widen again and so on for ever.
    QSizePolicy policy(QSizePolicy::Expanding, fit ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    policy.setHeightForWidth(fit);
    setSizePolicy(policy);
    if (fit)
        watchAncestors();
    relayout();
}

void VLVirtualItemView::setLeadingWidget(QWidget *widget)
{
    if (m_leading == widget)
        return;
    delete takeLeadingWidget();
    m_leading = widget;
    if (widget) {
        widget->setParent(viewport());
        // It asks to be laid out again when what it holds changes its height.
        widget->installEventFilter(this);
        widget->show();
    }
    relayout();
}

QWidget *VLVirtualItemView::takeLeadingWidget()
{
    QWidget *leading = m_leading;
    m_leading = nullptr;
    if (leading) {
        leading->removeEventFilter(this);
        leading->setParent(nullptr);
        relayout();
    }
    return leading;
}

int VLVirtualItemView::leadingHeightFor(int width) const
{
    if (!m_leading || m_fit || m_leading->isHidden())
        return 0;
    const int minimum = m_leading->minimumSizeHint().height();
    if (m_leading->hasHeightForWidth())
        return std::max(minimum, m_leading->heightForWidth(width));
    return std::max(minimum, m_leading->sizeHint().height());
}

int VLVirtualItemView::rowsTop() const
{
    return m_leadHeight + m_margins.top();
}

void VLVirtualItemView::placeLeading()
{
    if (m_leading)
        m_leading->setGeometry(0, -verticalScrollBar()->value(), viewport()->width(), m_leadHeight);
}

int VLVirtualItemView::rowCount() const
{
    return rowCountFor(viewport()->width());
}

int VLVirtualItemView::rowCountFor(int viewportWidth) const
{
    const int count = itemCount();
    const int columns = columnsFor(viewportWidth);
    return count <= 0 ? 0 : (count + columns - 1) / columns;
}

int VLVirtualItemView::cellWidthFor(int viewportWidth) const
{
    const int columns = columnsFor(viewportWidth);
    const int available = viewportWidth - m_margins.left() - m_margins.right() - (columns - 1) * m_crossSpacing;
    return std::max(0, available / columns);
}

int VLVirtualItemView::cellHeightFor(int cellWidth) const
{
    if (m_aspect > 0.0)
        return std::max(1, qRound(cellWidth / m_aspect));
    return m_itemHeight;
}

QRect VLVirtualItemView::itemRect(int index) const
{
    if (index < 0 || index >= itemCount())
        return {};
    const int width = cellWidthFor(viewport()->width());
    const int height = cellHeightFor(width);
    const int columns = shownColumnCount();
    const int row = index / columns;
    const int column = index % columns;
    return QRect(m_margins.left() + column * (width + m_crossSpacing), rowsTop() + row * (height + m_mainSpacing),
                 width, height);
}

int VLVirtualItemView::contentHeightForWidth(int width) const
{
    const int rows = rowCountFor(width);
    const int leading = leadingHeightFor(width);
    if (rows == 0)
        return leading; // no cells: an empty box, without the margins
    const int cellHeight = cellHeightFor(cellWidthFor(width));
    return leading + m_margins.top() + rows * cellHeight + (rows - 1) * m_mainSpacing + m_margins.bottom();
}

int VLVirtualItemView::contentHeight() const
{
    return contentHeightForWidth(viewport()->width());
}

QWidget *VLVirtualItemView::itemWidget(int index) const
{
    return m_views.value(index);
}

int VLVirtualItemView::builtItemCount() const
{
    int count = 0;
    for (const auto &view : m_views) {
        if (view)
            ++count;
    }
    return count;
}

QList<int> VLVirtualItemView::builtIndexes() const
{
    QList<int> indexes = m_views.keys();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void VLVirtualItemView::scrollToIndex(int index)
{
    const QRect rect = itemRect(index);
    if (rect.isNull())
        return;
    if (!m_fit) {
        QScrollBar *bar = verticalScrollBar();
        if (rect.top() < bar->value())
            bar->setValue(rect.top() - m_margins.top());
        else if (rect.bottom() > bar->value() + viewport()->height())
            bar->setValue(rect.bottom() - viewport()->height() + m_margins.bottom() + 1);
        return;
    }
    // Every page around that scrolls: a column inside a scrolling page is scrolled by the page.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(ancestor); area && area->widget()) {
            const QPoint centre = viewport()->mapTo(area->widget(), rect.center());
            area->ensureVisible(centre.x(), centre.y(), rect.width() / 2, rect.height() / 2);
        }
    }
}

QSize VLVirtualItemView::sizeHint() const
{
    if (!m_fit)
        return QSize(400, 300);
    // Once laid out, the height at the width it really has: its height is fixed to the hint, and
    // one measured at a wider width would leave a gap under thousands of rows.
    const int width = testAttribute(Qt::WA_Resized) && viewport()->width() > 0 ? viewport()->width()
                                                                               : std::max(viewport()->width(), 400);
    return QSize(width, contentHeightForWidth(width));
}

QSize VLVirtualItemView::minimumSizeHint() const
{
    QSize least = m_fit ? QSize(0, 0) : QAbstractScrollArea::minimumSizeHint();
    if (m_keepColumns && m_minCellWidth > 0) {
        int columns = m_margins.left() + m_margins.right() + m_columns * m_minCellWidth + (m_columns - 1) * m_crossSpacing;
        if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            columns += verticalScrollBar()->sizeHint().width();
        least.setWidth(std::max(least.width(), columns + frameWidth() * 2));
    }
    return least;
}

bool VLVirtualItemView::hasHeightForWidth() const
{
    return m_fit;
}

int VLVirtualItemView::heightForWidth(int width) const
{
    if (!m_fit)
        return -1;
    return contentHeightForWidth(width);
}

void VLVirtualItemView::refresh()
{
    updateVisibleViews();
    repaintCells();
}

void VLVirtualItemView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Cells follow the width: every view gets its new geometry.
    relayout();
}

void VLVirtualItemView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_fit)
        watchAncestors();
    relayout();
}

void VLVirtualItemView::scrollContentsBy(int, int)
{
    // The bar jumped (its handle dragged, a page down): the cells coming into sight are built a
    // slice of a turn at a time, the window painting and taking input between the slices. Until
    // they are all there the viewport keeps its old pixels, never some rows over a blank. Held
    // before anything in it moves: what moved before would be painted.
    if (m_builder && updatesEnabled() && !m_hold && hasCellsToBuild()) {
        viewport()->setUpdatesEnabled(false);
        m_hold = new VLInputHold(viewport(), VLInputHold::Drops::Clicks);
        m_holdTimer.start();
    }
    placeLeading();
    updateVisibleViews();
    repaintCells();
}

void VLVirtualItemView::paintEvent(QPaintEvent *)
{
    if (m_builder || !m_delegate || !m_model)
        return;
    QPainter painter(viewport());
    const QRect visible = visibleContentRect();
    const int offset = m_fit ? 0 : verticalScrollBar()->value();
    const int count = itemCount();
    const int width = cellWidthFor(viewport()->width());
    const int stride = cellHeightFor(width) + m_mainSpacing;
    if (visible.bottom() < rowsTop())
        return;
    const int firstRow = std::max(0, (visible.top() - rowsTop()) / std::max(1, stride));
    const int lastRow = std::max(0, (visible.bottom() - rowsTop()) / std::max(1, stride));
    const int columns = shownColumnCount();
    for (int index = firstRow * columns; index < std::min(count, (lastRow + 1) * columns); ++index) {
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.rect = itemRect(index).translated(0, -offset);
        m_delegate->paint(&painter, option, m_model->index(index, 0));
    }
}

void VLVirtualItemView::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int index = indexAt(event->position().toPoint());
    if (index >= 0)
        emit itemClicked(index);
}

int VLVirtualItemView::indexAt(const QPoint &viewportPos) const
{
    const int offset = m_fit ? 0 : verticalScrollBar()->value();
    const QPoint content = viewportPos + QPoint(0, offset);
    const int width = cellWidthFor(viewport()->width());
    const int height = cellHeightFor(width);
    if (content.x() < m_margins.left() || content.y() < rowsTop())
        return -1;
    const int column = (content.x() - m_margins.left()) / (width + m_crossSpacing);
    const int row = (content.y() - rowsTop()) / (height + m_mainSpacing);
    const int columns = shownColumnCount();
    if (column >= columns)
        return -1;
    const int index = row * columns + column;
    if (index >= itemCount() || !itemRect(index).contains(content))
        return -1;
    return index;
}

bool VLVirtualItemView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_leading) {
        if (event->type() == QEvent::LayoutRequest)
            relayout();
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
        // An ancestor that grew (a dialog fitting its new content) shows more cells: they are built
        // now, as many as a slice of the turn holds, so the frame painted next shows them, not an
        // empty space filled a frame later. The ancestors inside it get their sizes after this
        // one; the later update sees them all.
        if (event->type() == QEvent::Resize && watched->isWidgetType() && static_cast<QWidget *>(watched)->isVisible())
            updateVisibleViews();
        scheduleUpdate();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void VLVirtualItemView::dropView(int index)
{
    if (const QPointer<QWidget> view = m_views.take(index))
        retire(view);
}

void VLVirtualItemView::shiftViews(int from, int by)
{
    // The views of the rows that stay show the records they were built for: they only move to
    // their records' new places, and a delete or an insert of one row builds at most the view of
    // the cell that comes into sight, instead of every view in sight again.
    QHash<int, QPointer<QWidget>> shifted;
    shifted.reserve(m_views.size());
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
        QWidget *view = it.value();
        if (!view)
            continue;
        const int index = it.key() >= from ? it.key() + by : it.key();
        // A view that shows a row by its place is handed its new place.
        if (index != it.key() && m_rebinder && !m_rebinder(view, index)) {
            retire(view);
            continue;
        }
        shifted.insert(index, view);
    }
    m_views = std::move(shifted);
}

void VLVirtualItemView::dropAllViews()
{
    const auto indexes = m_views.keys();
    for (int index : indexes)
        dropView(index);
    dropSpares();
}

void VLVirtualItemView::dropSpares()
{
    for (const QPointer<QWidget> &spare : std::as_const(m_spares)) {
        if (spare)
            retire(spare);
    }
    m_spares.clear();
}

void VLVirtualItemView::releaseAllViews()
{
    if (!m_model) {
        dropAllViews();
        return;
    }
    // Without a rebinder the old views cannot show the new items, but each stays in its cell
    // until the cell's new view is built: a screenful built over several slices would otherwise
    // leave the cells not built yet blank for a frame or more.
    for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
        if (it.value())
            m_spares.insert(it.key(), it.value());
    }
    m_views.clear();
}

QWidget *VLVirtualItemView::takeSpare(int index)
{
    if (!m_rebinder) {
        // It only stood in for the new view, which is built now.
        if (const QPointer<QWidget> stale = m_spares.take(index))
            retire(stale);
        return nullptr;
    }
    // The view that stood in this cell first: it is already in place.
    QPointer<QWidget> spare = m_spares.take(index);
    while (!spare && !m_spares.isEmpty())
        spare = m_spares.take(m_spares.cbegin().key());
    if (spare && m_rebinder(spare, index))
        return spare;
    if (spare)
        retire(spare);
    return nullptr;
}

void VLVirtualItemView::relayout()
{
    m_leadHeight = leadingHeightFor(viewport()->width());
    if (m_fit) {
        updateGeometry();
    } else {
        QScrollBar *bar = verticalScrollBar();
        int maximum = std::max(0, contentHeight() - viewport()->height());
        // Cells of a fixed shape get lower as the bar narrows them: content that fits beside the
        // bar but not without it keeps the bar, or the bar would come and go for ever.
        if (maximum == 0 && bar->isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            && contentHeightForWidth(viewport()->width() + bar->width()) > viewport()->height())
            maximum = 1;
        bar->setRange(0, maximum);
        bar->setPageStep(viewport()->height());
        bar->setSingleStep(std::max(20, cellHeightFor(cellWidthFor(viewport()->width())) / 3));
        placeLeading();
    }
    updateVisibleViews();
    repaintCells();
}

void VLVirtualItemView::repaintCells()
{
    // Built views repaint themselves as they change, move or go; only the delegate's painting
    // needs the viewport painted again. Painting it all would paint whatever shows through it too
    // (the page under a dialog), at every keystroke of a search.
    if (!m_builder)
        viewport()->update();
}

void VLVirtualItemView::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    if (!updatesEnabled()) {
        // A new page's cells, built before its first paint: a timer of no delay gives each slice a
        // turn of its own, where a queued call would run in the turn that built the page.
        m_buildTimer.start();
        return;
    }
    QMetaObject::invokeMethod(this, [this] { buildTurn(); }, Qt::QueuedConnection);
}

void VLVirtualItemView::buildTurn()
{
    m_updatePending = false;
    m_buildTimer.stop();
    m_buildTurn = true;
    updateVisibleViews();
    m_buildTurn = false;
}

QRect VLVirtualItemView::visibleContentRect() const
{
    QWidget *port = viewport();
    QRect visible = port->rect();
    if (!m_fit)
        return visible.translated(0, verticalScrollBar()->value());
    // Inside a scrolling page only the part that every ancestor still shows counts.
    for (QWidget *ancestor = port->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        visible &= QRect(port->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow())
            break;
    }
    return visible;
}

void VLVirtualItemView::updateVisibleViews()
{
    if (!m_builder) {
        dropAllViews();
        endHold();
        if (std::exchange(m_buildDeferred, false))
            emit viewsInSightBuilt();
        return;
    }
    const auto [first, last] = cellsInSight();
    const auto built = m_views.keys();
    for (int index : built) {
        if (index < first || index > last || !m_views.value(index))
            dropView(index);
    }

    const int offset = m_fit ? 0 : verticalScrollBar()->value();
    // A screenful of new cells (a page opened, the scroll bar's handle moved far) is hundreds of
    // widgets made and shown: they come top down a slice of a turn at a time, the window painting
    // and taking input between the turns, instead of holding it for all of them at once (the
    // viewport keeps its old pixels meanwhile, see scrollContentsBy; a list moved by the page
    // around it has no old pixels to keep and builds them at once, see ancestorScrolled).
    // While a slice waits for its turn, the updates before it (each ancestor's resize in one
    // layout pass is one) only place what is built.
    QElapsedTimer building;
    building.start();
    // While the view cannot be painted (a new page waits for its first paint with its updates
    // off), its cells are built only in turns of their own: the page's build and layout are one
    // turn, each slice of its cells another, and the page is painted once the cells in sight are
    // all there (see hasViewsToBuild), never with some of them blank.
    const bool slicing = !m_buildTurn && (m_buildDeferred || !updatesEnabled());
    bool deferred = false;
    for (int index = first; index <= last; ++index) {
        QPointer<QWidget> view = m_views.value(index);
        if (!view && !m_whole && (slicing || building.nsecsElapsed() >= kBuildSliceNs)) {
            deferred = true;
            continue;
        }
        if (!view && !m_spares.isEmpty()) {
            if (QWidget *kept = takeSpare(index)) {
                view = kept;
                m_views.insert(index, view);
            }
        }
        if (!view) {
            QWidget *made = m_builder(index);
            if (!made)
                continue;
            made->setParent(viewport());
            view = made;
            m_views.insert(index, view);
        }
        view->setGeometry(itemRect(index).translated(0, -offset));
        if (!view->isVisible())
            view->show();
    }
    const bool waited = m_buildDeferred;
    m_buildDeferred = deferred;
    if (deferred) {
        scheduleUpdate();
        return;
    }
    // Views the changed items left without a cell in sight.
    dropSpares();
    endHold();
    if (waited)
        emit viewsInSightBuilt();
}

std::pair<int, int> VLVirtualItemView::cellsInSight() const
{
    const int count = itemCount();
    const QRect visible = visibleContentRect();
    const int width = cellWidthFor(viewport()->width());
    const int stride = cellHeightFor(width) + m_mainSpacing;
    if (count <= 0 || width <= 0 || visible.isEmpty() || visible.bottom() < rowsTop())
        return {0, -1};
    const int firstRow = std::max(0, (visible.top() - rowsTop()) / stride);
    const int lastRow = std::max(0, (visible.bottom() - rowsTop()) / stride);
    const int columns = shownColumnCount();
    return {std::min(count, firstRow * columns), std::min(count - 1, (lastRow + 1) * columns - 1)};
}

bool VLVirtualItemView::hasCellsToBuild() const
{
    const auto [first, last] = cellsInSight();
    for (int index = first; index <= last; ++index) {
        if (!m_views.value(index))
            return true;
    }
    return false;
}

void VLVirtualItemView::endHold()
{
    m_holdTimer.stop();
    if (!m_hold)
        return;
    m_hold->release();
    m_hold = nullptr;
    viewport()->setUpdatesEnabled(true);
}

void VLVirtualItemView::ancestorScrolled()
{
    // The page around moved the whole list before the list heard of it, and what moved is painted
    // in the frame coming: no old pixels can be kept for the cells that came into sight, so they
    // are all built now, in this turn, never shown blank.
    m_whole = updatesEnabled();
    updateVisibleViews();
    m_whole = false;
}

void VLVirtualItemView::watchAncestors()
{
    for (const auto &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watched << ancestor;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor)) {
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &VLVirtualItemView::ancestorScrolled,
                    Qt::UniqueConnection);
            connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                    &VLVirtualItemView::ancestorScrolled, Qt::UniqueConnection);
        }
        if (ancestor->isWindow())
            break;
    }
}
