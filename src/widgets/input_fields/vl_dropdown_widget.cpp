#include "widgets/input_fields/vl_dropdown_widget.h"

#include "theme/vl_icons_svg.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kChevron = 14;

QString shownTextOf(const VLDropDownItem &item)
{
    return item.verbatim ? item.text : VLKitTheme::text(item.text);
}
} // namespace

VLDropDownWidget::VLDropDownWidget(const QList<VLDropDownItem> &items, const QString &hintText, const QVariant &value,
                                   std::function<void(const QVariant &)> onChanged, QWidget *parent)
    : QComboBox(parent)
    , m_items(items)
    , m_hintText(hintText)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("vlDropDown"));
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    view()->setObjectName(QStringLiteral("vlDropDownMenu"));
    // Only a choice of the user is reported, not the page's own value changes.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_items.size())
            return;
        const QVariant chosen = m_items.at(index).value;
        m_value = chosen;
        if (m_onChanged)
            m_onChanged(chosen);
        emit changed(chosen);
    });
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLDropDownWidget::setItems(const QList<VLDropDownItem> &items)
{
    m_items = items;
    fill();
}

void VLDropDownWidget::setValue(const QVariant &value)
{
    m_value = value;
    int index = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).value == value) {
            index = i;
            break;
        }
    }
    setCurrentIndex(index);
    update();
}

QVariant VLDropDownWidget::value() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_items.size() ? m_items.at(index).value : QVariant();
}

QString VLDropDownWidget::shownText() const
{
    const int index = currentIndex();
    if (index >= 0 && index < m_items.size())
        return shownTextOf(m_items.at(index));
    return VLKitTheme::text(m_hintText);
}

void VLDropDownWidget::fill()
{
    const QSignalBlocker blocker(this);
    clear();
    for (const VLDropDownItem &item : std::as_const(m_items))
        addItem(shownTextOf(item), item.value);
    setPlaceholderText(VLKitTheme::text(m_hintText));
    setValue(m_value);
}

void VLDropDownWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    setFont(VLTextStyle::mobileH3Regular());
    view()->setFont(VLTextStyle::mobileH3Regular());
    QPalette menuPalette = view()->palette();
    menuPalette.setColor(QPalette::Base, palette.backgroud);
    menuPalette.setColor(QPalette::Window, palette.backgroud);
    menuPalette.setColor(QPalette::Text, palette.black);
    menuPalette.setColor(QPalette::Highlight, palette.lightGreen);
    menuPalette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    view()->setPalette(menuPalette);
    fill();
    update();
}

void VLDropDownWidget::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(frame, palette.backgroud);
    painter.setPen(QPen(palette.lightGrey, 1));
    painter.drawPath(frame);

    const QRect textRect = rect().adjusted(12, 0, -(12 + kChevron + 6), 0);
    painter.setFont(VLTextStyle::mobileH3Regular());
    painter.setPen(showsHint() ? palette.midGrey : palette.black);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));

    const QPixmap chevron =
        VLIconsSVG::render(VLIconsSVG::vlAngleDownIcon, QSize(kChevron, kChevron), palette.midGrey, devicePixelRatioF());
    if (!chevron.isNull())
        painter.drawPixmap(QPointF(width() - 12 - kChevron, (height() - kChevron) / 2.0), chevron);
}
