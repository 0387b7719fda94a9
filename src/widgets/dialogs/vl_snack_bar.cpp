/*
 * Shows short messages on a floating bar, with the current bar tracked in one file-wide pointer
 * and also handed to the navigation. Opening a bar first closes the one showing, then registers,
 * places and shows the new one and starts its timer. Closing goes through the navigation first,
 * and the bar closes itself only when that reports nothing closed. While it lives, the bar filters
 * its host's events to stay at the bottom edge.
 */
#include "widgets/dialogs/vl_snack_bar.h"

#include "navigation/vl_navigator.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the bar is deleted, for instance together with its host.
QPointer<VLSnackBar> g_current;

// Space between the bar and the window's edges.
constexpr int kMargin = 10;

} // namespace

VLSnackBar::VLSnackBar(const QString &title, const QString &message, QWidget *host)
    : QWidget(host)
    , m_title(new QLabel(title, this))
    , m_message(new QLabel(message, this))
{
    setObjectName(QStringLiteral("vlSnackBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_title->setObjectName(QStringLiteral("vlSnackBarTitle"));
    m_message->setObjectName(QStringLiteral("vlSnackBarMessage"));
    for (QLabel *label : {m_title, m_message}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Markup in a given text is shown literally instead of being rendered.
        label->setTextFormat(Qt::PlainText);
    }
    // A hidden label takes no room in the layout, so a bar without a message is only as tall as
    // its title needs.
    m_message->setVisible(!message.isEmpty());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    VLKitTheme::follow(this, [this] { restyle(); });
    host->installEventFilter(this);
}

VLSnackBar *VLSnackBar::show(const QString &title, const QString &message, int durationMs)
{
    QWidget *host = VLNavigator::instance().host();
    if (!host)
        host = QApplication::activeWindow();
    if (!host)
        return nullptr;
    // Must come before the new bar is registered, or the navigation would be asked to close the
    // new one.
    close();
    auto *bar = new VLSnackBar(title, message, host);
    g_current = bar;
    VLNavigator::instance().setSnackBar(bar);
    bar->place();
    bar->QWidget::show();
    bar->raise();
    // A duration of zero or less leaves the bar open until something else closes it. The
    // comparison with the current bar keeps an old bar's timer from closing its successor.
    if (durationMs > 0) {
        QPointer<VLSnackBar> guard(bar);
        QTimer::singleShot(durationMs, bar, [guard] {
            if (guard && guard == g_current)
                VLSnackBar::close();
        });
    }
    return bar;
}

bool VLSnackBar::isShowing()
{
    return g_current && g_current->isVisible();
}

bool VLSnackBar::close()
{
    if (!isShowing()) {
        g_current = nullptr;
        return false;
    }
    QPointer<VLSnackBar> bar = g_current;
    // Cleared before closing, so a nested call finds nothing showing.
    g_current = nullptr;
    // Let the navigation forget it as well (it closes the bar when it still knows it).
    if (!VLNavigator::instance().closeSnackBar() && bar)
        bar->QWidget::close();
    return true;
}

VLSnackBar *VLSnackBar::current()
{
    return g_current;
}

QString VLSnackBar::title() const
{
    return m_title->text();
}

QString VLSnackBar::message() const
{
    return m_message->text();
}

void VLSnackBar::restyle()
{
    const VLKitPalette palette = VLKitTheme::palette();
    VLTextStyle::applyTo(m_title, VLTextStyle::mobileH2Bold(), palette.lightGreen);
    // The bar is filled with the foreground colour, so the surface colour reads on it.
    VLTextStyle::applyTo(m_message, VLTextStyle::mobileH2Regular(), palette.backgroud);
    update();
}

void VLSnackBar::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    const int available = qMax(0, host->width() - 2 * kMargin);
    const int width = VLPlatformIdentify::isDesktop() ? qMin(maxDesktopWidth, available) : available;
    QLayout *box = layout();
    // Wrapped text grows taller as the bar narrows, so the width is settled first. In an 800 by
    // 600 desktop host, a bar 60 high is 350 wide and lands at x 225, y 530.
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    setGeometry((host->width() - width) / 2, host->height() - kMargin - height, width, height);
}

bool VLSnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void VLSnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, VLKitTheme::palette().black);
}
