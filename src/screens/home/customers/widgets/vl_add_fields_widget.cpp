/*
 * Shows a tappable label made of "+" and a translated key, with text and style set together in one
 * theme callback.
 */
#include "screens/home/customers/widgets/vl_add_fields_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>

VLAddFieldsWidget::VLAddFieldsWidget(const QString &labelKey, std::function<void()> onTap, QWidget *parent)
    : VLTapWidget(nullptr, std::move(onTap), parent)
    , m_labelKey(labelKey)
    , m_text(new QLabel)
{
    setObjectName(QStringLiteral("vlAddFields"));
    // Keeps QLabel from guessing the format, so markup characters in a translation appear as they
    // are.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setContentsMargins(5, 5, 5, 5);
    setChild(m_text);
    VLKitTheme::follow(this, [this] {
        VLTextStyle::applyTo(m_text, VLTextStyle::mobileH3Bold(), VLKitTheme::palette().black);
        m_text->setText(QStringLiteral("+") + VLKitTheme::text(m_labelKey));
    });
}

QString VLAddFieldsWidget::shownText() const
{
    return m_text->text();
}
