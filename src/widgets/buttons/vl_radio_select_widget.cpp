/*
 * Offers up to two options as hand-drawn rings with labels. A click changes nothing by itself: it
 * reports the option through the callback and then the selected() signal, and the rings move when
 * the owner calls setSelected(). restyle() works out the state of both rings from m_selected, so a
 * text that matches no option leaves them all unchosen.
 */
#include "widgets/buttons/vl_radio_select_widget.h"

#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

VLRadioSelectRing::VLRadioSelectRing(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(30, 30);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void VLRadioSelectRing::setChosen(bool chosen)
{
    m_chosen = chosen;
    // The ring's state is visible in its drawing alone, so it is put into words for assistive
    // tools; an unchosen ring clears them.
    setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
    update();
}

void VLRadioSelectRing::paintEvent(QPaintEvent *)
{
    const VLKitPalette palette = VLKitTheme::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen lies half on each side of its path, so the path moves in by half the stroke and the
    // outer edge stays the same in both states. Chosen, the path starts at 5.75 and is 18.5
    // across; unchosen, it starts at 3.5 and is 23 across. The ink spans 3 to 27 either way.
    const qreal stroke = m_chosen ? 5.5 : 1.0;
    // The outline is drawn inside the 24 circle.
    const QRectF circle(3 + stroke / 2.0, 3 + stroke / 2.0, 24 - stroke, 24 - stroke);
    painter.setPen(QPen(m_chosen ? palette.lightGreen : palette.lightGrey, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
}

// Options after the second are dropped, and a shorter list simply gives fewer rings.
VLRadioSelectWidget::VLRadioSelectWidget(const QStringList &options, const QString &selected,
                                         std::function<void(const QString &)> onSelected, QWidget *parent)
    : QWidget(parent)
    , m_options(options.mid(0, 2))
    , m_selected(selected)
    , m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("vlRadioSelect"));
    setFixedHeight(stripHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int i = 0; i < m_options.size(); ++i) {
        auto *ring = new VLRadioSelectRing(this);
        ring->setObjectName(QStringLiteral("vlRadioSelectOption%1").arg(i));
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("vlRadioSelectLabel%1").arg(i));
        layout->addWidget(ring);
        layout->addWidget(label);
        if (i + 1 < m_options.size())
            layout->addSpacing(16);
        // Copied for the handler, which runs long after the loop and its index are gone.
        const QString option = m_options.at(i);
        connect(ring, &QAbstractButton::clicked, this, [this, option] {
            // The callback may delete this widget. Running a copy keeps the function alive through
            // that, and the guard holds back the signal.
            QPointer<VLRadioSelectWidget> self(this);
            if (m_onSelected) {
                auto action = m_onSelected;
                action(option);
            }
            if (self)
                emit self->selected(option);
        });
        // Filled in option order, so one index means the same option in m_options, m_rings and
        // m_labels; restyle() depends on it.
        m_rings << ring;
        m_labels << label;
    }
    // Takes up the spare width, so the options stay together at the start of the row.
    layout->addStretch(1);
    VLKitTheme::follow(this, [this] { restyle(); });
}

void VLRadioSelectWidget::setSelected(const QString &selected)
{
    m_selected = selected;
    restyle();
}

VLRadioSelectRing *VLRadioSelectWidget::ring(int index) const
{
    // value() gives null for an index outside the list, where at() would assert; optionLabel()
    // works the same way.
    return m_rings.value(index);
}

QLabel *VLRadioSelectWidget::optionLabel(int index) const
{
    return m_labels.value(index);
}

void VLRadioSelectWidget::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    for (int i = 0; i < m_options.size(); ++i) {
        // Compared as untranslated texts.
        m_rings.at(i)->setChosen(m_options.at(i) == m_selected);
        m_rings.at(i)->update();
        VLTextStyle::applyTo(m_labels.at(i), VLTextStyle::mobileH4Bold(), palette.black);
        m_labels.at(i)->setText(VLKitTheme::text(m_options.at(i)));
    }
}
