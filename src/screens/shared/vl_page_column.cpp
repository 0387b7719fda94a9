#include "screens/shared/vl_page_column.h"

#include "widgets/vl_scroll_bar.h"

#include <QEvent>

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
        content->setAutoFillBackground(false);
        setWidget(content);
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

QSize VLPageColumn::sizeHint() const
{
    const QWidget *content = widget();
    return content ? content->sizeHint() : QScrollArea::sizeHint();
}

QSize VLPageColumn::minimumSizeHint() const
{
    // Scrolls instead of forcing its content's height on the page around it.
    return QSize(0, 0);
}

bool VLPageColumn::eventFilter(QObject *watched, QEvent *event)
{
    // The content asks to be laid out again when what it holds changes its height.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        chooseScrollBar();
    return QScrollArea::eventFilter(watched, event);
}

void VLPageColumn::resizeEvent(QResizeEvent *event)
{
    // Before the scroll area sizes its content for the new viewport.
    chooseScrollBar();
    QScrollArea::resizeEvent(event);
}

void VLPageColumn::chooseScrollBar()
{
    if (!widget())
        return;
    const QSize room = contentsRect().marginsRemoved(viewportMargins()).size();
    const bool scrolls = contentHeightForWidth(room.width()) > room.height();
    const Qt::ScrollBarPolicy policy = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}
