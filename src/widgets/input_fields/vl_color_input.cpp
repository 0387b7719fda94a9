/*
 * Turns a stored colour text into a painted swatch, and a tap on it into a modal picker whose
 * movements flow back out. The colour is held as text and parsed afresh for each paint and each
 * opening of the picker. A movement runs from the picker through the panel's callback to the
 * owner's callback, then to colorChanged. Nothing on that path writes m_text, so the swatch
 * follows once the owner passes the new text to setColorText.
 */
#include "widgets/input_fields/vl_color_input.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_ink_ripple.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_dialog_panel.h"
#include "widgets/input_fields/vl_color_picker.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

VLColorInput::VLColorInput(std::optional<QString> color, std::function<void(const QColor &)> onColorChanged,
                           QWidget *parent)
    : QAbstractButton(parent)
    , m_text(std::move(color))
    , m_onColorChanged(std::move(onColorChanged))
    , m_ripple(new VLInkRipple(this))
{
    setObjectName(QStringLiteral("vlColorInput"));
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &VLColorInput::onClicked);
    VLKitTheme::follow(this, [this] { update(); });
}

// Neither calls the callback nor emits colorChanged, so an owner can answer a reported colour with
// this without starting a loop.
void VLColorInput::setColorText(std::optional<QString> color)
{
    m_text = std::move(color);
    update();
}

std::optional<QColor> VLColorInput::parseColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString digits = text->toUpper();
    digits.remove(QLatin1Char('#'));
    // "#1A2B3C" becomes "FF1A2B3C" here, the number 0xFF1A2B3C: opaque, red 1A, green 2B, blue 3C.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    // Eight hexadecimal digits are the most 32 bits hold. Seven are accepted as an alpha without
    // its leading zero: "F112233" reads as 0x0F112233, alpha 15.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Six zeros do not get here as 0, having become "FF000000" above; "0" does.
    if (value == 0 && digits.size() < 8)
        return QColor::fromRgba(0xFF000000u);
    // fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb would make the
    // colour opaque.
    return QColor::fromRgba(QRgb(value));
}

QString VLColorInput::colorText(const QColor &color)
{
    // The padding to eight keeps a small alpha in place: blue with alpha 10 gives "0a0000ff", not
    // "a0000ff".
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

QSize VLColorInput::sizeHint() const
{
    return QSize(160, fieldHeight);
}

void VLColorInput::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_ripple->start(event->position());
}

// The panel is returned without a parent, for the caller to hand on. Its children belong to it and
// go with it.
QWidget *VLColorInput::createPickerPanel(const QColor &initial, std::function<void(const QColor &)> onColorChanged)
{
    auto *panel = new VLDialogPanel();
    panel->setObjectName(QStringLiteral("vlColorPickerPanel"));
    if (VLPlatformIdentify::isDesktop())
        panel->setFixedSize(700, 400);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);
    layout->addStretch(1);

    auto *picker = new VLColorPicker(initial, panel);
    // Connected after the picker took its initial colour, so opening the panel reports nothing.
    QObject::connect(picker, &VLColorPicker::currentColorChanged, panel, [onColorChanged](const QColor &color) {
        if (onColorChanged)
            onColorChanged(color);
    });
    layout->addWidget(picker, 0, Qt::AlignHCenter);

    auto *save = new VLSimpleSquareButton(
        QStringLiteral("Save color"),
        []() -> QCoro::Task<> {
            VLNavigator::instance().back();
            // Nothing is awaited, but the co_return makes this lambda a coroutine, which its Task
            // return type needs.
            co_return;
        },
        false, std::nullopt, std::nullopt, panel);
    save->setObjectName(QStringLiteral("vlColorPickerSave"));
    layout->addWidget(save, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return panel;
}

void VLColorInput::onClicked()
{
    // The callback of the moment of the tap gets every movement, and the signal while this lives.
    QPointer<VLColorInput> self(this);
    auto report = [self, onColorChanged = m_onColorChanged](const QColor &color) {
        if (onColorChanged)
            onColorChanged(color);
        // Checked after the callback, which may itself have led to the field's deletion.
        if (self)
            emit self->colorChanged(color);
    };
    // Without a readable colour the picker starts at opaque black.
    QWidget *panel = createPickerPanel(color().value_or(QColor(Qt::black)), report);
    // The panel is a parameter, not a capture: a coroutine copies its parameters into its frame,
    // while this lambda object ends with onClicked.
    auto show = [](QWidget *content) -> QCoro::Task<> { co_await VLDialog::showDialog(content); };
    vlStartDetached(show(panel), QStringLiteral("colour picker"));
}

void VLColorInput::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Half a pixel in, the 1 wide outline covers whole pixels instead of blurring over two.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const std::optional<QColor> shown = color();
    if (shown) {
        // A checkerboard under a see-through colour.
        if (shown->alpha() < 255) {
            // The clip must end before the outline is drawn, or it would cut the outer half of the
            // line.
            painter.save();
            painter.setClipPath(frame);
            for (int y = 0; y < height(); y += 8)
                for (int x = 0; x < width(); x += 8)
                    painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
            painter.restore();
        }
        painter.fillPath(frame, *shown);
    } else {
        // No colour: a transparent swatch with its own outline inside the field's.
        QPainterPath swatch;
        swatch.addRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 7, 7);
        painter.setPen(QPen(palette.black, 1));
        painter.drawPath(swatch);
    }
    painter.setPen(QPen(palette.black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    // Painted last, so the ripple lies over the swatch.
    m_ripple->paint(&painter, frame, palette.black);
}
