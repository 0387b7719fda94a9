/*
 * Shows a caption above a grey box with a value and copies that value when the box is tapped.
 * m_value is the one source for both: restyle carries it to the label and decides whether the box
 * takes taps, while copy reads it directly, so a cut label does not shorten what is copied. A
 * theme change runs restyle too, which sets the caption and the colours again.
 */
#include "widgets/cards/vl_card_clipboard_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/dialogs/vl_snack_bar.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VLCardClipboardWidget::VLCardClipboardWidget(const QString &title, std::optional<QString> value, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_value(std::move(value))
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("vlCardClipboard"));
    m_caption->setObjectName(QStringLiteral("vlCardClipboardTitle"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_caption);

    auto *box = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::None, VLPaletteRole::lightGrey);
    box->setFixedHeight(boxHeight);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(12, 0, 12, 0);
    // A value longer than the box is cut with "…" (and copied whole): it never widens the form.
    m_valueLabel = new VLElidedLabel(box);
    m_valueLabel->setObjectName(QStringLiteral("vlCardClipboardValue"));
    boxLayout->addWidget(m_valueLabel);
    m_tap = new VLTapWidget(box, [this] { copy(); }, this);
    m_tap->setObjectName(QStringLiteral("vlCardClipboardBox"));
    // A button asks for the whole of its content as its least width; the box may be narrower.
    m_tap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_tap);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    VLKitTheme::follow(this, [this] { restyle(); });
}

// The label and the tap handler both derive from m_value, so restyle has to follow: going from
// empty to filled also turns the tap on.
void VLCardClipboardWidget::setValue(std::optional<QString> value)
{
    m_value = std::move(value);
    restyle();
}

// Returns false for an unset or empty value, without touching the clipboard, showing a message or
// emitting `copied`. The check holds for a direct call too, not just for taps, which restyle
// already turns off in that case.
bool VLCardClipboardWidget::copy()
{
    if (!m_value || m_value->isEmpty())
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(*m_value);
    // The title is passed through VLKitTheme::text by itself before it fills the placeholder; a
    // title "Name" left untranslated gives "Name copied".
    const QString caption = VLKitTheme::text(QStringLiteral("@value copied"),
                                             {{QStringLiteral("value"), VLKitTheme::text(m_title)}});
    VLSnackBar::show(caption, *m_value, 1000);
    emit copied(*m_value);
    return true;
}

void VLCardClipboardWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_caption, VLTextStyle::mobileH3Bold(), palette.black);
    m_caption->setText(VLKitTheme::text(m_title));
    VLTextStyle::applyTo(m_valueLabel, VLTextStyle::mobileH4Regular(), palette.midGrey);
    // An unset value shows as an empty label, the same as an empty string.
    m_valueLabel->setText(m_value.value_or(QString()));
    // An empty value offers no tap at all (no ripple either).
    if (m_value && !m_value->isEmpty())
        m_tap->setOnTap([this] { copy(); });
    else
        m_tap->setOnTap({});
}
