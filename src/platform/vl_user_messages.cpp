#include "platform/vl_user_messages.h"

#include "platform/vl_logging.h"
#include "platform/vl_registry.h"

namespace {

// Below the shell (tests of lower layers, start-up before the shell) nothing can be shown:
// messages are logged, confirmations count as closed so nothing destructive follows.
class VLLoggedMessages final : public VLUserMessages {
public:
    void showMessage(const QString &titleKey, const QString &messageKey, const VLTranslationParams &params) override
    {
        qCInfo(lcUi).noquote() << "message:" << titleKey << "-" << VLTranslator::get(messageKey, params);
    }
    QCoro::Task<> message(QString titleKey, QString messageKey, VLTranslationParams params) override
    {
        showMessage(titleKey, messageKey, params);
        co_return;
    }
    QCoro::Task<std::optional<bool>> confirm(QString titleKey, QString, VLTranslationParams, QString, QString) override
    {
        qCInfo(lcUi).noquote() << "confirmation not shown:" << titleKey;
        co_return std::nullopt;
    }
    void showNotPermission() override { qCInfo(lcUi) << "message: not allowed"; }
};

} // namespace

VLUserMessages &VLUserMessages::current()
{
    if (VLUserMessages *registered = VLRegistry::instance().tryFind<VLUserMessages>())
        return *registered;
    static VLLoggedMessages logged;
    return logged;
}
