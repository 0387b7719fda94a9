/*
 * Switches a stack between a progress ring, a record's content and a failure message with a way
 * back. The ring and failure pages are built once and stay, while content is handed in and
 * replaced whole. load() shows the ring and, if no record comes, the failure; calling
 * showContent() is left to its caller. Size queries go to the page now showing, so each switch
 * ends with updateGeometry() to make the surrounding layout ask again.
 */
#include "screens/shared/vl_record_load_view.h"

#include "screens/shared/vl_write_messages.h"

#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_logging.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/progress/vl_circular_progress_indicator.h"

#include <QLabel>
#include <QVBoxLayout>

VLRecordLoadView::VLRecordLoadView(const QString &fallbackRoute, QWidget *parent)
    : QStackedWidget(parent)
    , m_fallbackRoute(fallbackRoute)
    , m_loading(new QWidget(this))
    , m_failed(new QWidget(this))
{
    setObjectName(QStringLiteral("vlRecordLoad"));
    m_loading->setObjectName(QStringLiteral("vlRecordLoading"));
    auto *spin = new QVBoxLayout(m_loading);
    auto *ring = new VLCircularProgressIndicator(m_loading);
    ring->setFixedSize(40, 40);
    spin->addWidget(ring, 0, Qt::AlignCenter);
    addWidget(m_loading);

    m_failed->setObjectName(QStringLiteral("vlRecordLoadFailed"));
    auto *column = new QVBoxLayout(m_failed);
    column->setSpacing(12);
    // One part of the spare height goes above and two below: with 300 to spare, the message starts
    // 100 down, a little above the middle.
    column->addStretch(1);
    m_failedTitle = new QLabel(m_failed);
    m_failedTitle->setAlignment(Qt::AlignCenter);
    m_failedMessage = new QLabel(m_failed);
    m_failedMessage->setObjectName(QStringLiteral("vlRecordLoadFailedMessage"));
    m_failedMessage->setAlignment(Qt::AlignCenter);
    m_failedMessage->setWordWrap(true);
    const QString fallback = m_fallbackRoute;
    // Guarded, so that a tap handled after the view is gone navigates nowhere.
    QPointer<QWidget> self(this);
    m_back = new VLSimpleSquareButton(VLSharedTexts::back(), [self, fallback]() -> QCoro::Task<> {
        VLNavigator &nav = VLNavigator::instance();
        if (self && nav.hasEntryBelow(self))
            nav.back();
        else if (self)
            nav.offNamed(fallback);
        co_return;
    });
    m_back->setObjectName(QStringLiteral("vlRecordLoadBack"));
    column->addWidget(m_failedTitle);
    column->addWidget(m_failedMessage);
    column->addWidget(m_back, 0, Qt::AlignCenter);
    column->addStretch(2);
    addWidget(m_failed);

    // The texts are made from the current state on each run, so a later run keeps the reason held
    // in m_failure.
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(m_failedTitle, VLTextStyle::mobileH2Bold(), palette.black);
        VLTextStyle::applyTo(m_failedMessage, VLTextStyle::mobileH3Regular(), palette.black);
        m_failedTitle->setText(VLKitTheme::text(VLSharedTexts::oops()));
        m_failedMessage->setText(VLKitTheme::text(failureMessage()));
    });
    showLoading();
}

// Earlier content stays in the stack, hidden, until showContent() replaces it.
void VLRecordLoadView::showLoading()
{
    m_state = State::Loading;
    setCurrentWidget(m_loading);
    updateGeometry();
}

// The content must not be the widget already held, since that one is taken out and deleted once
// control returns to the event loop.
void VLRecordLoadView::showContent(QWidget *content)
{
    if (m_content) {
        removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    addWidget(content);
    m_state = State::Loaded;
    setCurrentWidget(content);
    updateGeometry();
}

QString VLRecordLoadView::failureMessage() const
{
    return VLWriteMessages::recordLoadFailed(m_failure);
}

void VLRecordLoadView::showLoadFailed(VLLoadFailure why)
{
    // Stored before the text is made, because failureMessage() reads it.
    m_failure = why;
    m_failedMessage->setText(VLKitTheme::text(failureMessage()));
    m_state = State::Failed;
    setCurrentWidget(m_failed);
    updateGeometry();
}

// QStackedWidget would answer with the largest of its pages: after a 900 tall content, the ring
// would still ask for 900.
QSize VLRecordLoadView::sizeHint() const
{
    const QWidget *shown = currentWidget();
    return shown ? shown->sizeHint() : QStackedWidget::sizeHint();
}

QSize VLRecordLoadView::minimumSizeHint() const
{
    const QWidget *shown = currentWidget();
    return shown ? shown->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

bool VLRecordLoadView::hasHeightForWidth() const
{
    const QWidget *shown = currentWidget();
    return shown && shown->hasHeightForWidth();
}

int VLRecordLoadView::heightForWidth(int width) const
{
    const QWidget *shown = currentWidget();
    return shown ? shown->heightForWidth(width) : QStackedWidget::heightForWidth(width);
}

// Static because load() calls it before checking that the view still exists; it only logs, and
// load() shows the failure afterwards.
void VLRecordLoadView::reportLoadError(const char *what)
{
    qCWarning(lcUi).noquote() << "record not loaded:" << what;
}
