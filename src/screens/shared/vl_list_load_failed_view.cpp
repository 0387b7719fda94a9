#include "screens/shared/vl_list_load_failed_view.h"

#include "controllers/sync/vl_list_controller_base.h"
#include "language/vl_shared_texts.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QVBoxLayout>

VLListLoadFailedView::VLListLoadFailedView(VLListControllerBase *controller, QAbstractItemModel *model, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(model)
{
    setObjectName(QStringLiteral("vlListLoadFailed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 40, 10, 40);
    column->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("vlListLoadFailedMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    const QPointer<VLListControllerBase> loads(controller);
    m_loadAgain = new VLSimpleSquareButton(VLSharedTexts::loadAgain(), [loads]() -> QCoro::Task<> {
        if (loads)
            co_await VLListControllerBase::loadAgain(loads);
    });
    m_loadAgain->setObjectName(QStringLiteral("vlListLoadAgain"));
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addWidget(m_loadAgain, 0, Qt::AlignCenter);

    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(m_title, VLTextStyle::mobileH2Bold(), palette.black);
        VLTextStyle::applyTo(m_message, VLTextStyle::mobileH3Regular(), palette.black);
        m_title->setText(VLKitTheme::text(VLSharedTexts::oops()));
        showReason();
    });
    if (controller)
        connect(controller, &VLListControllerBase::loadStateChanged, this, &VLListLoadFailedView::follow);
    connect(model, &QAbstractItemModel::modelReset, this, &VLListLoadFailedView::follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &VLListLoadFailedView::follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &VLListLoadFailedView::follow);
    follow();
}

void VLListLoadFailedView::follow()
{
    // A list that has not loaded and has nothing to show says so, in offline mode too: an empty
    // box is no company without records. A box that holds records shows them, never the server's
    // failure in their place. A load under way, again or the first, and a box still being read
    // leave the page as a first load does.
    setVisible(m_controller && m_controller->loadFailed() && !m_controller->isLoading()
               && !m_controller->awaitsFirstList() && m_controller->showsNothing());
    showReason();
}

void VLListLoadFailedView::showReason()
{
    // While a load runs again the reason of the last failure stays.
    if (m_controller && m_controller->loadFailed())
        m_reason = m_controller->loadFailure();
    m_message->setText(VLKitTheme::text(VLWriteMessages::listLoadFailed(m_reason)));
}
