#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QRandomGenerator;

// What a list controller asks of the sign-in state at the moment of each decision.
class VLListContext {
public:
    virtual ~VLListContext() = default;

    // The company's offline mode: lists are shown from the box and writes go there first.
    virtual bool offlineMode() const = 0;
    // False only when the device reports no connection at all.
    virtual bool connected() const = 0;
    // The signed-in account's company, whose records the lists hold.
    virtual QString companyUuid() const = 0;
    // The sign-in session the lists work for (see VLAuthController::session()): a list made under
    // one session sends nothing once it has ended.
    virtual quint64 session() const { return 0; }
    // What draws the spread of the waits before the list tries the server again (VLServerRetry);
    // none: the process-wide generator.
    virtual QRandomGenerator *retrySpread() const { return nullptr; }

    // Over the registered sign-in controller.
    static std::unique_ptr<VLListContext> fromAuthController();
};
