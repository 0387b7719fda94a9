#include "screens/shared/vl_form_dialog.h"

#include "screens/shared/vl_page_column.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog_overlay.h"
#include "widgets/dialogs/vl_dialog_panel.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The close button's centre lies on the panel's corner: the frame reaches this far beyond the
// panel at the top and right, and its shadow needs the pad around it. The frame reaches as far
// beyond the panel at the bottom and left too, so the dialog service, which centres the frame,
// centres the panel.
constexpr int kHalf = VLCloseDialogWidget::buttonSize / 2;
constexpr int kOuter = kHalf + VLCloseDialogWidget::shadowPad;

} // namespace

VLFormDialog::VLFormDialog(QWidget *content, qreal widthShare, std::optional<qreal> heightShare, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_widthShare(widthShare)
    , m_heightShare(heightShare)
    , m_panel(new VLDialogPanel(this))
    , m_close(new VLCloseDialogWidget(this))
{
    setObjectName(QStringLiteral("vlFormDialog"));
    m_panel->setObjectName(QStringLiteral("vlFormDialogPanel"));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 10, 0, 10);
    m_column = new VLPageColumn(content, m_panel);
    layout->addWidget(m_column);
    if (content && !m_heightShare)
        content->installEventFilter(this);
    m_close->raise();
}

QSize VLFormDialog::windowSize() const
{
    // The dialog service's layer covers the window; the frame it holds the dialog in grows
    // while the dialog opens.
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const VLDialogOverlay *>(w))
            return w->size();
    }
    return parentWidget() ? parentWidget()->size() : QSize(1280, 800);
}

QSize VLFormDialog::sizeHint() const
{
    const QSize window = windowSize();
    // The share of the window: the content is laid out to fit. Only a content that cannot be
    // narrower (a date beside another field) widens the panel, as far as the window allows; it
    // may scroll, so its scroll bar needs room beside it too.
    const int least = m_content ? std::max(m_content->minimumSizeHint().width(), m_content->minimumWidth())
                                      + m_column->verticalScrollBar()->sizeHint().width()
                                : 0;
    const int panelWidth = std::min(std::max({200, int(std::round(window.width() * m_widthShare)), least}),
                                    window.width() - 2 * kOuter);
    const int tallest = int(std::round(window.height() * 0.9));
    int panelHeight = tallest;
    if (m_heightShare) {
        panelHeight = int(std::round(window.height() * *m_heightShare));
    } else {
        panelHeight = std::min(tallest, m_column->contentHeightForWidth(panelWidth) + 20);
    }
    return QSize(panelWidth + 2 * kOuter, panelHeight + 2 * kOuter);
}

bool VLFormDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog layer places the frame again (centred, within the window) once it hears that
    // the frame's size hint changed.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void VLFormDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_panel->setGeometry(kOuter, kOuter, width() - 2 * kOuter, height() - 2 * kOuter);
    const int side = VLCloseDialogWidget::buttonSize + 2 * VLCloseDialogWidget::shadowPad;
    m_close->setGeometry(width() - side, 0, side, side);
    m_close->raise();
}
