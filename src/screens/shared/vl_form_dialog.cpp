#include "screens/shared/vl_form_dialog.h"

#include "screens/shared/vl_page_column.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog_panel.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The close button's centre lies on the panel's corner: the frame reaches this far beyond the
// panel at the top and right, and its shadow needs the pad around it.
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
    m_close->raise();
    if (content)
        content->installEventFilter(this);
}

bool VLFormDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

QSize VLFormDialog::windowSize() const
{
    // The dialog service's layer covers the window.
    return parentWidget() ? parentWidget()->size() : QSize(1280, 800);
}

QSize VLFormDialog::sizeHint() const
{
    const QSize window = windowSize();
    const int panelWidth = std::max(200, int(std::round(window.width() * m_widthShare)));
    const int tallest = int(std::round(window.height() * 0.9));
    int panelHeight = tallest;
    if (m_heightShare) {
        panelHeight = int(std::round(window.height() * *m_heightShare));
    } else {
        panelHeight = std::min(tallest, m_column->contentHeightForWidth(panelWidth) + 20);
    }
    return QSize(panelWidth + kOuter, panelHeight + kOuter);
}

void VLFormDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_panel->setGeometry(0, kOuter, width() - kOuter, height() - kOuter);
    const int side = VLCloseDialogWidget::buttonSize + 2 * VLCloseDialogWidget::shadowPad;
    m_close->setGeometry(width() - side, 0, side, side);
    m_close->raise();
}
