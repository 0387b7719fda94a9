/*
 * Builds the body shared by the message dialogs and keeps its texts and colours current. The
 * constructor fixes the sizes for the form in use and lays out the title, the message and an empty
 * button row that subclasses fill afterwards. The keys are stored untranslated and restyle() looks
 * them up each time, which is how new placeholder values reach the labels.
 */
#include "widgets/dialogs/vl_message_dialog_frame.h"

#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/vl_decorated_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

int VLMessageDialogFrame::boxSide()
{
    return VLPlatformIdentify::isDesktop() ? 250 : 200;
}

int VLMessageDialogFrame::stripWidth()
{
    return VLPlatformIdentify::isDesktop() ? 275 : 225;
}

VLMessageDialogFrame::VLMessageDialogFrame(const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_titleKey(title)
    , m_messageKey(message)
    , m_box(new VLDecoratedBox(this))
    , m_title(new QLabel(m_box))
    , m_message(new VLAutoSizeText(m_box))
    , m_buttons(new QHBoxLayout)
    , m_close(new VLCloseDialogWidget(this))
{
    m_box->setObjectName(QStringLiteral("vlDialogBox"));
    m_title->setObjectName(QStringLiteral("vlDialogTitle"));
    m_message->setObjectName(QStringLiteral("vlDialogMessage"));

    const int side = boxSide();
    const int strip = stripWidth();
    const int half = VLCloseDialogWidget::buttonSize / 2;
    const int pad = VLCloseDialogWidget::shadowPad;
    // The close button's centre lies on the box's top edge, near its right corner. A transparent
    // margin all round leaves room for the button's shadow.
    setFixedSize(strip + 2 * pad, side + half + 2 * pad);
    // The strip is 25 wider than the box on both forms, so the box starts 12 in from the margin.
    // Its top at pad + half is also the middle of the close button's row, which puts the button's
    // centre on the edge.
    m_box->setGeometry(pad + (strip - side) / 2, pad + half, side, side);
    m_close->setGeometry(0, 0, strip + 2 * pad, VLCloseDialogWidget::buttonSize + 2 * pad);
    m_close->raise();

    // Placeholder values such as names end up in the title; plain text shows any markup characters
    // in them as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMaxLines(5);
    m_message->setMinFontSize(12);

    auto *column = new QVBoxLayout(m_box);
    const int padding = VLPlatformIdentify::isDesktop() ? 15 : 12;
    column->setContentsMargins(padding, padding + 4, padding, padding);
    column->setSpacing(6);
    column->addWidget(m_title, 1);
    column->addWidget(m_message, 3);
    m_buttons->setSpacing(10);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    // The row was created without a parent; adding it here makes the column its owner.
    column->addLayout(m_buttons);

    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLMessageDialogFrame::setTextParams(const VLTranslationParams &params)
{
    // The constructor takes no placeholder values, so they come in here and the texts are
    // translated again at once.
    m_params = params;
    restyle();
}

QString VLMessageDialogFrame::shownTitle() const
{
    return VLKitTheme::text(m_titleKey, m_params);
}

QString VLMessageDialogFrame::shownMessage() const
{
    return VLKitTheme::text(m_messageKey, m_params);
}

void VLMessageDialogFrame::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLBoxDecoration decoration;
    decoration.color = palette.backgroud;
    decoration.borderRadius = 10;
    m_box->setDecoration(decoration);
    m_title->setText(shownTitle());
    VLTextStyle::applyTo(m_title, VLTextStyle::mobileH3Bold(), palette.black);
    m_message->setText(shownMessage());
    m_message->setTextFont(VLTextStyle::mobileH3Regular());
    m_message->setColor(palette.black);
}
