/*
 * Builds a one-line input with an error label beneath it and links it to an optional controller.
 * What the user types goes to the controller, then to the callback, then out as changed(); a text
 * set on the controller goes into the edit and no further. Validation keeps only an error key, and
 * restyle() turns key, hint and palette into what is shown, whether it is called by the
 * constructor, by validate() or by a change of look or language.
 */
#include "widgets/input_fields/vl_text_field_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_validate_each.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A value longer than the field (an IBAN) is read from its start; only while it is being edited
// does the field follow the cursor.
void showStart(QLineEdit *edit)
{
    if (!edit->hasFocus())
        edit->setCursorPosition(0);
}

class VLShowStartOnLeave : public QObject {
public:
    // The edit is the parent, so the filter is destroyed together with the edit it watches.
    explicit VLShowStartOnLeave(QLineEdit *edit)
        : QObject(edit)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A line edit that has the focus loses it while it is destroyed, when only its QWidget
        // part is left: the cast finds no line edit then, and nothing of one is touched.
        if (event->type() == QEvent::FocusOut) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                showStart(edit);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

VLTextFieldWidget::VLTextFieldWidget(const VLTextFieldOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_error(new QLabel(this))
    , m_controller(options.controller)
    , m_hintText(options.hintText)
    , m_validator(options.validator)
    , m_onChanged(options.onChanged)
{
    setObjectName(QStringLiteral("vlTextField"));
    m_edit->setObjectName(QStringLiteral("vlTextFieldInput"));
    m_error->setObjectName(QStringLiteral("vlTextFieldError"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
    m_error->hide();
    m_error->setWordWrap(true);

    m_edit->setFixedHeight(fieldHeight);
    m_edit->setFrame(false);
    m_edit->setTextMargins(6, 0, 6, 0);
    if (options.obscureText)
        m_edit->setEchoMode(QLineEdit::Password);
    if (!options.icon.isNull())
        m_edit->addAction(options.icon, QLineEdit::TrailingPosition);

    // The first text: the controller's, else the initial value, taken once.
    m_edit->setText(m_controller ? m_controller->text() : options.initialValue);
    // setText() leaves the cursor at the end, which would scroll a long value to its tail.
    showStart(m_edit);
    if (m_controller) {
        // Typing sets the controller, whose signal comes straight back here. The comparison stops
        // that echo: without it setText() would throw the cursor to the end while the user edits
        // in the middle.
        connect(m_controller, &VLTextEditingController::textChanged, this, [this](const QString &text) {
            if (m_edit->text() != text) {
                m_edit->setText(text);
                showStart(m_edit);
            }
        });
    }
    m_edit->installEventFilter(new VLShowStartOnLeave(m_edit));
    // textEdited is sent for the user's edits and not for setText(), so a text set by code reaches
    // neither the callback nor changed(). The controller comes first, so a callback that reads it
    // finds the new text.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_controller)
            m_controller->setText(text);
        if (m_onChanged)
            m_onChanged(text);
        emit changed(text);
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    VLKitTheme::follow(this, [this] { restyle(); });
}

QString VLTextFieldWidget::text() const
{
    return m_edit->text();
}

bool VLTextFieldWidget::validate()
{
    // The key is kept untranslated, so a change of language shows the same error in the new one. A
    // field without a validator is valid.
    m_errorKey = m_validator ? m_validator(m_edit->text()) : std::nullopt;
    restyle();
    return !m_errorKey;
}

QString VLTextFieldWidget::errorText() const
{
    return m_errorKey ? VLKitTheme::text(*m_errorKey) : QString();
}

bool VLTextFieldWidget::validateForm(QWidget *form)
{
    return vlValidateEach<VLTextFieldWidget>(form);
}

void VLTextFieldWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    m_edit->setFont(VLTextStyle::mobileH3Regular());
    m_edit->setPlaceholderText(VLKitTheme::text(m_hintText));
    QPalette editPalette = m_edit->palette();
    editPalette.setColor(QPalette::PlaceholderText, palette.midGrey);
    editPalette.setColor(QPalette::Text, palette.black);
    editPalette.setColor(QPalette::Base, palette.backgroud);
    m_edit->setPalette(editPalette);
    // The outline follows the focus; nothing else depends on it.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; background: %2;"
                                         " color: %3; padding: 0 4px; }"
                                         "QLineEdit:focus { border-color: %4; }")
                              .arg(palette.lightGrey.name(), palette.backgroud.name(), palette.black.name(),
                                   palette.lightGreen.name()));
    m_error->setFont(VLTextStyle::mobileH4Regular());
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, palette.red);
    m_error->setPalette(errorPalette);
    m_error->setText(errorText());
    m_error->setVisible(m_errorKey.has_value());
    // The font and the style sheet set above both change the width a text needs, so it is measured
    // again after them.
    fitLeastWholeLength();
}

void VLTextFieldWidget::setLeastWholeLength(int characters)
{
    // Under a mask only the number of letters matters; an open field is measured with that many x.
    // A negative count becomes 0.
    setLeastWholeText(QString(std::max(0, characters), QLatin1Char('x')));
}

void VLTextFieldWidget::setLeastWholeText(const QString &text)
{
    m_leastWholeText = text;
    fitLeastWholeLength();
}

void VLTextFieldWidget::fitLeastWholeLength()
{
    // Without a text to fit, the edit keeps the least width it has.
    if (m_leastWholeText.isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(m_edit);
    // Dots and letters differ in width, so a masked field is measured with as many mask characters
    // as the text has.
    const QString shown = m_edit->echoMode() == QLineEdit::Password
        ? QString(m_leastWholeText.size(),
                  QChar(m_edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, m_edit)))
        : m_leastWholeText;
    const QFontMetrics metrics(m_edit->font());
    const QMargins text = m_edit->textMargins();
    const QMargins contents = m_edit->contentsMargins();
    // As QLineEdit measures its hint: the text, its margins, the edit's own 2 at each side and the
    // cursor; the style (the outline and padding) adds its part.
    constexpr int kEditMargin = 2;
    // A text 80 wide, with no contents margins, gives 80 + 6 + 6 + 4 + 1 = 97 before the style
    // adds its part.
    const QSize inner(metrics.horizontalAdvance(shown) + text.left() + text.right()
                          + contents.left() + contents.right() + 2 * kEditMargin + 1,
                      fieldHeight);
    m_edit->setMinimumWidth(m_edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, m_edit).width());
}
