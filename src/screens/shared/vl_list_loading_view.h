#pragma once

#include <QPointer>
#include <QWidget>

class VLListControllerBase;

// What a list page shows below its header while its controller fetches the list for the first
// time and has nothing to show yet (an offline company's box still being read): a centred
// progress ring, so a list still on its way never reads as an empty one. It shows and hides
// itself as the controller's load state and its shown list change.
class VLListLoadingView : public QWidget {
    Q_OBJECT
public:
    explicit VLListLoadingView(VLListControllerBase *controller, QWidget *parent = nullptr);

private:
    void follow();

    QPointer<VLListControllerBase> m_controller;
};
