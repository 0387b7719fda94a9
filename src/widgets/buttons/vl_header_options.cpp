/*
 * Lays out a page header from two children, a left group holding the title and an optional
 * chevron, and a row of buttons handed in by the caller, and leaves their placement to a wrap
 * layout. The title setters store their value and call restyle(), the one place that writes the
 * label's text. The theme gets restyle() as its callback too, so text and colours come from the
 * same code in both cases. The height follows from the width, because the wrap layout may need a
 * second line.
 */
#include "widgets/buttons/vl_header_options.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/text/vl_elided_label.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The back chevron: a "<" glyph of size 20 in the foreground colour.
class VLBackChevron : public QAbstractButton {
public:
    explicit VLBackChevron(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The chevron is drawn and carries no text, so assistive tools need this name.
        setAccessibleName(QStringLiteral("Back"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(VLKitTheme::palette().black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tip lies at (6.5, 10) and both arms run 6.5 across and 6.5 up or down, so they stand
        // at 45 degrees. With half the pen width, 1.1, added, the ink spans 2.4 to 17.6 in height
        // and stays inside the 20 x 20 widget.
        QPainterPath path;
        path.moveTo(13, 3.5);
        path.lineTo(6.5, 10);
        path.lineTo(13, 16.5);
        painter.drawPath(path);
    }
};

} // namespace

// The buttons are reparented to the row when they enter its layout, so the header owns them from
// then on.
VLHeaderOptions::VLHeaderOptions(const QString &title, const QList<QWidget *> &buttons, qreal buttonsHeight,
                                 bool showBack, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_titleLabel(new VLElidedLabel(this))
    , m_buttons(new QWidget(this))
    , m_layout(new VLWrapLayout(this, 10, 10))
{
    setObjectName(QStringLiteral("vlHeaderOptions"));
    m_titleLabel->setObjectName(QStringLiteral("vlHeaderTitle"));
    // Titles may hold stored data (a record's name): never read as markup, and a long one is cut
    // rather than widening the page or dialog.
    m_buttons->setObjectName(QStringLiteral("vlHeaderButtons"));
    m_layout->setLineAlignment(VLWrapLayout::LineAlignment::SpaceBetween);

    auto *left = new QWidget(this);
    auto *leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(8);
    // Phones and tablets go back through their app bar.
    if (showBack && VLPlatformIdentify::isDesktop()) {
        auto *back = new VLBackChevron(left);
        back->setObjectName(QStringLiteral("vlHeaderBack"));
        connect(back, &QAbstractButton::clicked, this, [] { VLNavigator::instance().back(); });
        leftLayout->addWidget(back);
        // Stays null when no chevron is made, so restyle() and users of backButton() have to check
        // it.
        m_back = back;
    }
    leftLayout->addWidget(m_titleLabel);

    auto *buttonsLayout = new QHBoxLayout(m_buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(10);
    // Null entries are skipped, so a caller can leave a slot empty for a button that does not
    // apply.
    for (QWidget *button : buttons) {
        if (button)
            buttonsLayout->addWidget(button, 0, Qt::AlignVCenter);
    }
    // Widget heights are whole pixels: 25.4 becomes 25 and 25.5 becomes 26. The row keeps this
    // height whatever its buttons ask for.
    m_buttons->setFixedHeight(int(std::round(buttonsHeight)));
    m_layout->addWidget(left);
    m_layout->addWidget(m_buttons);
    m_buttons->setVisible(!buttons.isEmpty());
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The constructor puts no text in the label itself; that is left to restyle(), registered here
    // with the theme.
    VLKitTheme::follow(this, [this] { restyle(); });
}

// The wrap layout decides where the line breaks, so it is the one that knows the height.
int VLHeaderOptions::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}

// The text is stored untranslated and looked up again in restyle(). Going from a key to a record's
// name takes this call and setTitleVerbatim(), in either order, and the label is rewritten after
// each.
void VLHeaderOptions::setTitle(const QString &title)
{
    m_title = title;
    restyle();
}

void VLHeaderOptions::setTitleVerbatim(bool verbatim)
{
    m_verbatim = verbatim;
    restyle();
}

void VLHeaderOptions::setTitleParams(const VLTranslationParams &params)
{
    m_titleParams = params;
    restyle();
}

void VLHeaderOptions::restyle()
{
    VLTextStyle::applyTo(m_titleLabel, VLTextStyle::nunitoSansBoldH1(), VLKitTheme::palette().black);
    // A verbatim title bypasses the lookup, so a record whose name equals a translation key is
    // still shown as it is. The parameters have no effect in that case.
    m_titleLabel->setText(m_verbatim ? m_title : VLKitTheme::text(m_title, m_titleParams));
    if (m_back)
        m_back->update();
}

// Defined here because turning a VLElidedLabel pointer into a QLabel pointer needs the full class,
// which the header merely declares.
QLabel *VLHeaderOptions::titleLabel() const
{
    return m_titleLabel;
}
