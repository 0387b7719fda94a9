/*
 * Builds one permission group's card from a title, a list of options and an optional select-all
 * callback, and lets the owner push new values into it afterwards. Each option becomes a box in
 * m_options, and its position there is the index that optionValue and setOptionValue take. The
 * setters compare before they write, so an owner can push the whole state after every change and
 * only differing values reach the widgets. Fonts, colours and the shared box width are set in
 * restyle, which runs through VLKitTheme::follow.
 */
#include "screens/home/roles/widgets/vl_role_card_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

VLRoleCardWidget::VLRoleCardWidget(const QString &title, const QList<VLRoleRadioOptions> &options,
                                   std::function<void()> onSelectAll, bool allSelected, QWidget *parent)
    : VLCardFrame(parent, 10, Shadow::Card)
    , m_title(title)
    , m_titleBox(new VLRadioButton(QString(), std::move(onSelectAll), allSelected, true, this))
    , m_titleText(new VLAutoSizeText(this))
    , m_optionsLayout(new VLWrapLayout(nullptr, 10, 10))
{
    setObjectName(QStringLiteral("vlRoleCard"));
    m_titleBox->setObjectName(QStringLiteral("vlRoleCardTitleBox"));
    m_titleText->setObjectName(QStringLiteral("vlRoleCardTitle"));
    m_titleText->setMaxLines(1);
    m_titleText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleText->setText(m_title);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    auto *titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    titleRow->addWidget(m_titleBox, 0);
    titleRow->addWidget(m_titleText, 1);
    layout->addLayout(titleRow);

    // Boxes are appended in the order of `options`, so option i stays reachable as index i for the
    // life of the card.
    for (const VLRoleRadioOptions &option : options) {
        auto *box = new VLRadioButton(option.label, option.onChanged, option.value, true, this);
        box->setObjectName(QStringLiteral("vlRoleCardOption"));
        m_options.append(box);
        m_optionsLayout->addWidget(box);
    }
    // The wrap layout was created without a parent and gets an owner only through addLayout. A
    // card without options never adds it, so it is deleted here, and no later code may use
    // m_optionsLayout on such a card.
    if (!m_options.isEmpty())
        layout->addLayout(m_optionsLayout);
    else
        delete m_optionsLayout;
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLRoleCardWidget::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    m_titleText->setText(m_title);
}

bool VLRoleCardWidget::allSelected() const
{
    return m_titleBox->value();
}

void VLRoleCardWidget::setAllSelected(bool allSelected)
{
    if (m_titleBox->value() != allSelected)
        m_titleBox->setValue(allSelected);
}

bool VLRoleCardWidget::optionValue(int index) const
{
    // QList::value gives a null pointer for an index outside the list, so an unknown option reads
    // as false.
    const VLRadioButton *box = m_options.value(index);
    return box && box->value();
}

void VLRoleCardWidget::setOptionValue(int index, bool value)
{
    VLRadioButton *box = m_options.value(index);
    if (box && box->value() != value)
        box->setValue(value);
}

void VLRoleCardWidget::setBoxesEnabled(bool enabled)
{
    m_titleBox->setEnabled(enabled);
    for (VLRadioButton *box : std::as_const(m_options))
        box->setEnabled(enabled);
}

void VLRoleCardWidget::restyle()
{
    m_titleText->setTextFont(VLTextStyle::mobileH2Bold());
    // The minimum size equals the heading's own size, which leaves no range for shrinking; a long
    // name is cut instead.
    m_titleText->setMinFontSize(VLTextStyle::mobileH2Bold().pixelSize());
    m_titleText->setColor(VLKitTheme::palette().black);
    // Equal cells: every box as wide as the widest caption in the current language.
    int cell = 0;
    for (VLRadioButton *box : std::as_const(m_options)) {
        // The previous run's setFixedWidth pinned both limits, so both are released before the
        // captions are measured again. Width hints of 80, 120 and 95 give a cell of 120, which the
        // second loop then fixes on all three boxes.
        box->setMinimumWidth(0);
        box->setMaximumWidth(QWIDGETSIZE_MAX);
        cell = std::max(cell, box->sizeHint().width());
    }
    for (VLRadioButton *box : std::as_const(m_options))
        box->setFixedWidth(cell);
}
