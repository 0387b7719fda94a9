#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

class QAbstractItemModel;
class QAbstractItemDelegate;
class VLInputHold;

// A scrolling grid of equally sized cells that shows a whole company's records without one
// widget per record: the items come from a model (or a plain count), and a cell view is built
// only while its cell is inside the visible part of the window. Cells that scroll out are
// dropped and built again when they come back, so views must take everything they show from
// the item they are built for. Without a builder the cells are painted by an item delegate.
//
// When the items change as a whole (a list replaced, a search typed), the views in sight are kept
// and handed the items now in their cells if a rebinder is given: a keystroke then changes a few
// texts instead of making and showing every view of the window again.
//
// In "fit content" mode the view is as tall as all its rows and does not scroll by itself, so it
// can stand inside a scrolling page; it still builds only the cells that the page's scroll area
// shows. Such a page cannot hold a whole company's records: no widget is laid out taller than
// 16,777,215 pixels. A page of one long list therefore lets the view scroll by itself and gives it
// its header as the leading widget, which stands above the first row and scrolls with the cells.
class VLVirtualItemView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget *(int index)>;
    // Shows item `index` in `view`, one built earlier for another item; false when it cannot, and
    // the view is then built anew.
    using ItemRebinder = std::function<bool(QWidget *view, int index)>;

    explicit VLVirtualItemView(QWidget *parent = nullptr);
    ~VLVirtualItemView() override;

    // The items: a model's rows (followed as they change) or, without a model, a fixed count.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;
    void setItemCount(int count);
    int itemCount() const;

    // How an item shows: a view built for it, or, without a builder, the delegate's painting.
    void setItemBuilder(ItemBuilder builder);
    void setItemRebinder(ItemRebinder rebinder);
    void setItemDelegate(QAbstractItemDelegate *delegate);

    // Cell geometry: a fixed column count; cells are as wide as the columns allow and as high as
    // their width divided by the aspect ratio, or the fixed item height when no ratio is given.
    void setColumnCount(int columns);
    int columnCount() const;
    // Cells never narrower than `width` (0: no limit): where the columns would make them so, fewer
    // columns show, at least one; or, keeping its columns, the view asks for their room as the
    // least width it can have.
    void setMinimumCellWidth(int width);
    void setKeepColumns(bool keep);
    int shownColumnCount() const;
    void setAspectRatio(double widthToHeight);
    double aspectRatio() const;
    void setItemHeight(int height);
    void setSpacing(int crossAxis, int mainAxis);
    int crossAxisSpacing() const { return m_crossSpacing; }
    int mainAxisSpacing() const { return m_mainSpacing; }
    void setContentMargins(const QMargins &margins);
    QMargins contentMargins() const { return m_margins; }

    void setFitContentHeight(bool fit);
    // Content above the first row that scrolls with the cells (not owned before; owned after),
    // as high as it asks to be at the view's width. Only for a view that scrolls by itself.
    void setLeadingWidget(QWidget *widget);
    QWidget *leadingWidget() const { return m_leading; }
    // Hands the leading widget back (now unparented), or null.
    QWidget *takeLeadingWidget();
    bool fitContentHeight() const { return m_fit; }

    // Number of rows of cells the items fill.
    int rowCount() const;
    int rowCountFor(int viewportWidth) const;
    // Cell rectangle of an item in content coordinates (0,0 = top left of the whole content).
    QRect itemRect(int index) const;
    int contentHeight() const;
    int contentHeightForWidth(int width) const;

    // The view currently built for an item, or none while it is out of sight.
    QWidget *itemWidget(int index) const;
    int builtItemCount() const;
    QList<int> builtIndexes() const;

    void scrollToIndex(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // Builds the views of what is visible now (normally done on its own after every change).
    void refresh();
    // Whether cells in sight still wait for their views, which come a slice of a turn at a time.
    bool hasViewsToBuild() const { return m_buildDeferred; }

signals:
    // The cells in sight that waited for their views have them all now (hasViewsToBuild() turned
    // false): a page held from painting until its lists are whole may show.
    void viewsInSightBuilt();
    // A click on a painted item (items with a built view handle their own taps).
    void itemClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropAllViews();
    // Rows were inserted (`by` > 0) or removed before `from`: the views from there on move by `by`.
    void shiftViews(int from, int by);
    // The items changed as a whole: the views become spares for the cells in sight.
    void releaseAllViews();
    // A spare view rebound to `index` (preferably the one that stood in its cell), or none.
    QWidget *takeSpare(int index);
    void dropSpares();
    void dropView(int index);
    void relayout();
    void repaintCells();
    void scheduleUpdate();
    void buildTurn();
    void updateVisibleViews();
    // First and last item of the cells in sight (last < first: none).
    std::pair<int, int> cellsInSight() const;
    bool hasCellsToBuild() const;
    // The viewport painted and taking clicks again after a scroll's cells are built.
    void endHold();
    void ancestorScrolled();
    void watchAncestors();
    QRect visibleContentRect() const;
    int cellWidthFor(int viewportWidth) const;
    int columnsFor(int viewportWidth) const;
    int cellHeightFor(int cellWidth) const;
    int indexAt(const QPoint &viewportPos) const;
    int leadingHeightFor(int width) const;
    // Top of the first row in content coordinates.
    int rowsTop() const;
    void placeLeading();

    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    QPointer<QAbstractItemDelegate> m_delegate;
    ItemBuilder m_builder;
    ItemRebinder m_rebinder;
    int m_count = 0;
    int m_columns = 1;
    int m_minCellWidth = 0;
    bool m_keepColumns = false;
    double m_aspect = 0.0;
    int m_itemHeight = 50;
    int m_crossSpacing = 0;
    int m_mainSpacing = 0;
    QMargins m_margins;
    bool m_fit = false;
    bool m_updatePending = false;
    // Views in sight are left to be built in a later turn, and the update that builds them runs.
    bool m_buildDeferred = false;
    bool m_buildTurn = false;
    QTimer m_buildTimer;
    // Every cell in sight built in this update, however long it takes.
    bool m_whole = false;
    // Held from painting and clicks since a scroll, until the cells in sight are built.
    QPointer<VLInputHold> m_hold;
    QTimer m_holdTimer;
    QHash<int, QPointer<QWidget>> m_views;
    // Views released by a change of the items, by the item they showed; those not handed a cell
    // by the next update of the views are dropped. Without a rebinder each only stands in its
    // cell until the cell's new view is built.
    QHash<int, QPointer<QWidget>> m_spares;
    QList<QPointer<QObject>> m_watched;
    QPointer<QWidget> m_leading;
    // The leading widget's height at the present width.
    int m_leadHeight = 0;
};
