/*
 * Builds a column header whose two chevrons run one action, and fits its title to the column. On a
 * resize or a change of look, fitTitle() finds the largest size that suits this header alone and
 * reports a change with fittingSizeChanged(). The owner can answer with setSharedSize(), and
 * showTitle() draws the title at the smaller of the two sizes. Both measure against titleRoom(),
 * so they agree on what fits.
 */
#include "widgets/charts/vl_option_filter_table.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One 8 x 8 chevron in mid grey, pointing up or down.
class VLSortChevron : public QAbstractButton {
public:
    VLSortChevron(bool up, QWidget *parent)
        : QAbstractButton(parent)
        , m_up(up)
    {
        setFixedSize(8, 8);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(up ? QStringLiteral("Sort up") : QStringLiteral("Sort down"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(VLKitTheme::palette().midGrey, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        if (m_up) {
            path.moveTo(1.5, 5.5);
            path.lineTo(4, 2.5);
            path.lineTo(6.5, 5.5);
        } else {
            path.moveTo(1.5, 2.5);
            path.lineTo(4, 5.5);
            path.lineTo(6.5, 2.5);
        }
        painter.drawPath(path);
        // QAbstractButton paints nothing itself, so the pressed state has to be drawn here.
        if (isDown()) {
            QColor ink = VLKitTheme::palette().black;
            ink.setAlphaF(0.15f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(rect());
        }
    }

private:
    bool m_up;
};

} // namespace

VLOptionFilterTable::VLOptionFilterTable(const QString &title, std::function<void()> onTap, Alignment alignment,
                                         QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_onTap(std::move(onTap))
    , m_alignment(alignment)
    , m_label(new QLabel(this))
    , m_up(new VLSortChevron(true, this))
    , m_down(new VLSortChevron(false, this))
{
    setObjectName(QStringLiteral("vlOptionFilterTable"));
    m_label->setObjectName(QStringLiteral("vlOptionFilterTitle"));
    m_up->setObjectName(QStringLiteral("vlOptionFilterUp"));
    m_down->setObjectName(QStringLiteral("vlOptionFilterDown"));
    auto *row = new QHBoxLayout(this);
    // A gap before the next column's title.
    row->setContentsMargins(0, 0, alignment == Alignment::start ? columnGap : 0, 0);
    row->setSpacing(5);
    auto *arrows = new QVBoxLayout();
    arrows->setContentsMargins(0, 0, 0, 0);
    // The step runs from top to top, so the chevron's own height comes off: 14 - 8 leaves a gap of
    // 6.
    arrows->setSpacing(kChevronStep - m_up->height());
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    // The stretch goes before the title for an end-aligned header and after the chevrons for a
    // start-aligned one, pushing the content to the opposite side.
    if (alignment == Alignment::end)
        row->addStretch(1);
    // A long title ("This Month Total Estimate") wraps inside its column instead of running into
    // the next one.
    m_label->setWordWrap(true);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // Centred as a pair: a layout given the row's whole height would spread them apart.
    row->addLayout(arrows);
    row->setAlignment(arrows, Qt::AlignVCenter);
    if (alignment == Alignment::start)
        row->addStretch(1);
    for (QAbstractButton *arrow : {m_up, m_down}) {
        connect(arrow, &QAbstractButton::clicked, this, [this] {
            // The action may delete this header, for instance by rebuilding the table. It
            // therefore runs from a local copy, which outlives the member, and the signal is sent
            // only if the header still exists.
            QPointer<VLOptionFilterTable> self(this);
            if (m_onTap) {
                auto action = m_onTap;
                action();
            }
            if (self)
                emit self->tapped();
        });
    }
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLOptionFilterTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

int VLOptionFilterTable::titleRoom() const
{
    const QMargins margins = layout()->contentsMargins();
    // Takes off the margins, the chevrons and the gap before them: a start-aligned header 120 wide
    // has 120 - 10 - 8 - 5 = 97 for its title. Never negative, even before the header has a useful
    // width.
    return std::max(0, width() - margins.left() - margins.right() - m_up->width() - layout()->spacing());
}

void VLOptionFilterTable::fitTitle()
{
    // The title breaks between words only; in a column narrower than its longest word it is drawn
    // smaller, down to a readable floor.
    const int room = titleRoom();
    // Measures the translated words, since their lengths differ between languages.
    const QStringList words = VLKitTheme::text(m_title).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int size = kFullSize;
    // Tries 16, 15 and so on down to 11. The least size is not tested: the loop ends there whether
    // the words fit or not, and showTitle() cuts those that do not.
    for (; size > kLeastSize; --size) {
        const QFontMetrics metrics(VLTextStyle::withSize(VLTextStyle::smallTextBold(), size));
        const bool fits = std::all_of(words.begin(), words.end(),
                                      [&](const QString &word) { return metrics.horizontalAdvance(word) <= room; });
        if (fits)
            break;
    }
    // Reported only on a real change, so that a resize which keeps the size does not make the
    // table work its head out again.
    if (size != m_fittingSize) {
        m_fittingSize = size;
        // The table may lower the size of every title of its head now.
        emit fittingSizeChanged();
    }
    // Needed even when the size stays the same, because the room may have changed and with it
    // which words are cut.
    showTitle();
}

void VLOptionFilterTable::setSharedSize(int size)
{
    // An unchanged size ends here, so a table may send the shared size to all its headers at
    // little cost.
    if (m_sharedSize == size)
        return;
    m_sharedSize = size;
    showTitle();
}

void VLOptionFilterTable::showTitle()
{
    // At the floor, a word that still does not fit is cut with "…".
    const int size = std::min(m_fittingSize, m_sharedSize);
    const int room = titleRoom();
    const QString full = VLKitTheme::text(m_title);
    QFont font = m_label->font();
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    QStringList shown;
    bool cut = false;
    for (const QString &word : full.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool fits = metrics.horizontalAdvance(word) <= room;
        // Each word is cut by itself, because the label wraps between words and every word can
        // have a line of its own.
        shown << (fits ? word : metrics.elidedText(word, Qt::ElideRight, room));
        cut = cut || !fits;
    }
    // Setting a label's font or text can ask for a new layout, and this runs from resizeEvent(),
    // so both are set only when they differ.
    if (m_label->font().pixelSize() != size)
        m_label->setFont(font);
    // An uncut title is shown exactly as translated; only a cut one is joined again from its
    // words.
    const QString text = cut ? shown.join(QLatin1Char(' ')) : full;
    if (m_label->text() != text)
        m_label->setText(text);
}

void VLOptionFilterTable::restyle()
{
    // Puts the font back to the full size, so fitTitle() has to follow to bring it down to the
    // size that fits.
    VLTextStyle::applyTo(m_label, VLTextStyle::withSize(VLTextStyle::smallTextBold(), kFullSize),
                         VLKitTheme::palette().black);
    fitTitle();
    // The chevrons read the palette while painting, so a repaint is enough to give them the new
    // colour.
    m_up->update();
    m_down->update();
}
