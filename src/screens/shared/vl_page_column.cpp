#include "screens/shared/vl_page_column.h"

#include <QScrollBar>

VLPageColumn::VLPageColumn(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("vlPageColumn"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    if (content->hasHeightForWidth())
        return content->heightForWidth(width);
    return content->sizeHint().height();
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
