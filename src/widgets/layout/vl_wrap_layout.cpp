/*
 * Arranges items from left to right and starts a new line when the next one would pass the right
 * edge, or squeezes them onto a single line when told to. doLayout() serves both measuring and
 * placing: heightForWidth() runs it without moving anything, setGeometry() runs it with the real
 * rectangle, so the promised height and the used height follow the same rules. Empty items, such
 * as those of hidden widgets, are given neither room nor spacing.
 */
#include "widgets/layout/vl_wrap_layout.h"

#include <QWidget>

#include <algorithm>
#include <numeric>

VLWrapLayout::VLWrapLayout(QWidget *parent, int spacing, int lineSpacing)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_lineSpacing(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

VLWrapLayout::~VLWrapLayout()
{
    // The layout owns its items, and takeAt() returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void VLWrapLayout::setLineAlignment(LineAlignment alignment)
{
    m_alignment = alignment;
    invalidate();
}

void VLWrapLayout::setKeepsOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    invalidate();
}

void VLWrapLayout::narrowToFit(const QList<QLayoutItem *> &items, QList<int> &widths, int room)
{
    // What the items may give up, each down to its least width: the text of one that can take
    // more lines (height for width) breaks there. Each gives in proportion to what it may give.
    int total = 0;
    QList<int> slack;
    for (int k = 0; k < items.size(); ++k) {
        const QLayoutItem *item = items.at(k);
        slack << (item->hasHeightForWidth() ? std::max(0, widths.at(k) - item->minimumSize().width()) : 0);
        total += widths.at(k);
    }
    const int over = total - room;
    const int given = std::accumulate(slack.cbegin(), slack.cend(), 0);
    // Either the items fit already or none of them can give way; in the second case the line stays
    // wider than the room.
    if (over <= 0 || given <= 0)
        return;
    int left = std::min(over, given);
    for (int k = 0; k < items.size() && left > 0; ++k) {
        // The share is rounded up so that rounding leaves nothing over, and `left` stops it from
        // taking too much: 10 too wide with three slacks of 10 gives 4, 4 and then 2. The slack
        // caps it when more is wanted than the items can give. The product is taken in 64 bits so
        // that it cannot overflow an int.
        const int share = std::min({slack.at(k), left, int((qint64(over) * slack.at(k) + given - 1) / given)});
        widths[k] -= share;
        left -= share;
    }
}

void VLWrapLayout::setItemSpacing(int spacing)
{
    m_spacing = spacing;
    invalidate();
}

void VLWrapLayout::setLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    invalidate();
}

void VLWrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int VLWrapLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *VLWrapLayout::itemAt(int index) const
{
    // value() gives null for an index outside the list, which is how Qt's loops over itemAt() find
    // the end.
    return m_items.value(index);
}

QLayoutItem *VLWrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The item leaves the list, so from here on the caller has to delete it.
    return m_items.takeAt(index);
}

Qt::Orientations VLWrapLayout::expandingDirections() const
{
    return {};
}

bool VLWrapLayout::hasHeightForWidth() const
{
    return true;
}

int VLWrapLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize VLWrapLayout::minimumSize() const
{
    QSize size;
    int oneLine = 0;
    int visible = 0;
    for (const QLayoutItem *item : m_items) {
        // When lines may break, the widest single item sets the least width, as each item can have
        // a line of its own.
        size = size.expandedTo(item->minimumSize());
        if (!item->isEmpty()) {
            oneLine += item->minimumSize().width();
            ++visible;
        }
    }
    // Least widths of 40, 50 and 60 with a spacing of 10 need 150 + 20 = 170 on one line, against
    // 60 when they may break.
    if (m_oneLine && visible > 0)
        size.setWidth(oneLine + (visible - 1) * m_spacing);
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize VLWrapLayout::sizeHint() const
{
    // All items on one line.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++visible;
    }
    if (visible > 1)
        width += (visible - 1) * m_spacing;
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void VLWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int VLWrapLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const int available = std::max(0, area.width());

    // Break the items into lines first, then place each line by the alignment.
    struct Line {
        QList<QLayoutItem *> items;
        QList<int> widths;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines;
    Line current;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // An item wider than the line is cut to the line's width. With no width available yet, the
        // hint is used as it is.
        const int width = std::min(item->sizeHint().width(), available > 0 ? available : item->sizeHint().width());
        // With 200 available and a spacing of 10, items of 80 and 70 make 160; a third of 60 would
        // make 230 and starts a new line. The check for an empty line keeps a blank line from
        // being added before an item that does not fit.
        if (!m_oneLine && !current.items.isEmpty() && current.width + m_spacing + width > available) {
            lines.append(current);
            current = Line();
        }
        current.width = current.items.isEmpty() ? width : current.width + m_spacing + width;
        int height = item->sizeHint().height();
        if (item->hasHeightForWidth())
            height = std::max(height, item->heightForWidth(width));
        current.height = std::max(current.height, height);
        current.items.append(item);
        current.widths.append(width);
    }
    if (!current.items.isEmpty())
        lines.append(current);
    if (m_oneLine && !lines.isEmpty()) {
        Line &line = lines.first();
        // The gaps cannot shrink, so they are taken off the room first. Width and height of the
        // line are then summed anew, since a narrowed text may need more height.
        narrowToFit(line.items, line.widths, available - (int(line.items.size()) - 1) * m_spacing);
        line.width = (int(line.items.size()) - 1) * m_spacing;
        line.height = 0;
        for (int k = 0; k < line.items.size(); ++k) {
            QLayoutItem *item = line.items.at(k);
            line.width += line.widths.at(k);
            int height = item->sizeHint().height();
            if (item->hasHeightForWidth())
                height = std::max(height, item->heightForWidth(line.widths.at(k)));
            line.height = std::max(line.height, height);
        }
    }

    int y = area.top();
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        if (apply) {
            int x = area.left();
            int gap = m_spacing;
            // Never below 0, so a line that is too wide is not pushed out past the left edge.
            const int free = std::max(0, available - line.width);
            switch (m_alignment) {
            case LineAlignment::Start:
                break;
            case LineAlignment::Center:
                x += free / 2;
                break;
            case LineAlignment::End:
                x += free;
                break;
            case LineAlignment::SpaceBetween:
                // A free width of 25 over two gaps adds 12 to each and leaves 1 over, which the
                // flush placing of the last item takes up. A single item stays at the left.
                if (line.items.size() > 1)
                    gap += free / int(line.items.size() - 1);
                break;
            }
            for (int k = 0; k < line.items.size(); ++k) {
                QLayoutItem *item = line.items.at(k);
                // Width and height are worked out as they were for the line height above; the two
                // must stay alike, or an item could be taller than its line.
                QSize hint(line.widths.at(k), item->sizeHint().height());
                if (item->hasHeightForWidth())
                    hint.setHeight(std::max(hint.height(), item->heightForWidth(hint.width())));
                // The last item of a spread line sits flush with the right end.
                if (m_alignment == LineAlignment::SpaceBetween && k == line.items.size() - 1 && line.items.size() > 1)
                    x = area.left() + available - hint.width();
                // Centred in its line, or at the line's top when added so (cards of a row).
                const int drop = item->alignment() & Qt::AlignTop ? 0 : (line.height - hint.height()) / 2;
                item->setGeometry(QRect(QPoint(x, y + drop), hint));
                x += hint.width() + gap;
            }
        }
        y += line.height;
        if (i + 1 < lines.size())
            y += m_lineSpacing;
    }
    // Written on measuring passes too, so lineCount() may reflect a width that was only asked
    // about.
    m_lines = int(lines.size());
    // The area begins below the top margin, so both margins are added back; with no items to show
    // they are the whole height.
    return y - area.top() + margins.top() + margins.bottom();
}
