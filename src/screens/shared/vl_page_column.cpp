#include "screens/shared/vl_page_column.h"

#include "widgets/vl_scroll_bar.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

VLPageColumn::VLPageColumn(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("vlPageColumn"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new VLScrollBar(Qt::Vertical, this));
    viewport()->setAutoFillBackground(false);
    if (content) {
        setWidget(content);
        // The page's colour shows through (the scroll area fills its content by default): cards'
        // shadows then find no painted box to stop at but the page around.
        content->setAutoFillBackground(false);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int VLPageColumn::contentHeightForWidth(int width) const
{
    const QWidget *content = widget();
    if (!content)
        return 0;
    // The scroll area never makes its content lower than the content's minimum, which may exceed
    // the height for this width (views of fixed height report their height at a default width).
    const int minimum = content->minimumSizeHint().height();
    if (content->hasHeightForWidth())
        return std::max(minimum, content->heightForWidth(width));
    return std::max(minimum, content->sizeHint().height());
}

bool VLPageColumn::scrollsItself() const
{
    for (const QWidget *ancestor = parentWidget(); ancestor && !ancestor->isWindow(); ancestor = ancestor->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(ancestor);
        if (area && (qobject_cast<const VLPageColumn *>(area) || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff))
            return false;
    }
    return true;
}

int VLPageColumn::contentHeight() const
{
    const QWidget *content = widget();
    if (!content)
        return 0;
    return contentHeightForWidth(testAttribute(Qt::WA_Resized) ? viewport()->width() : content->sizeHint().width());
}

QSize VLPageColumn::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    return scrollsItself() ? content->sizeHint() : QSize(content->sizeHint().width(), contentHeight());
}

QSize VLPageColumn::minimumSizeHint() const
{
    // Scrolls instead of forcing its content's height on the page around it; inside a page that
    // scrolls, the page needs the whole content to scroll it, also sideways in a narrow window.
    const QWidget *content = widget();
    if (!content || scrollsItself())
        return QSize(0, 0);
    return QSize(std::max(content->minimumSizeHint().width(), content->minimumWidth()), contentHeight());
}

bool VLPageColumn::eventFilter(QObject *watched, QEvent *event)
{
    // The content asks to be laid out again when what it holds changes its height.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        chooseScrollBar();
        if (!scrollsItself())
            updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

void VLPageColumn::resizeEvent(QResizeEvent *event)
{
    // Before the scroll area sizes its content for the new viewport.
    chooseScrollBar();
    QScrollArea::resizeEvent(event);
    // Narrower, the content gets higher: the page around grows with it.
    if (event->size().width() != event->oldSize().width() && !scrollsItself())
        updateGeometry();
}

void VLPageColumn::showEvent(QShowEvent *event)
{
    // Only now is the page around it known: whether it scrolls decides this column's height.
    chooseScrollBar();
    updateGeometry();
    QScrollArea::showEvent(event);
}

void VLPageColumn::chooseScrollBar()
{
    if (!widget())
        return;
    const QSize room = contentsRect().marginsRemoved(viewportMargins()).size();
    const bool scrolls = scrollsItself() && contentHeightForWidth(room.width()) > room.height();
    const Qt::ScrollBarPolicy policy = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}
