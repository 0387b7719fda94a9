#pragma once

#include "repositories/api/hasura/vl_load_failure.h"

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class VLListControllerBase;
class VLSimpleSquareButton;

// What a list page shows in place of its rows while its controller's load has failed and the
// list has nothing to show (in offline mode: the box is empty): the shared "Oops" / "could not be
// loaded" message (no answer: check the connection; an error answer: try again later) and "Load
// Again", which loads every list that has not loaded once more. While a load runs it stays hidden, as before the first load ended. It
// shows and hides itself as the controller's load state and the model change.
class VLListLoadFailedView : public QWidget {
    Q_OBJECT
public:
    VLListLoadFailedView(VLListControllerBase *controller, QAbstractItemModel *model, QWidget *parent = nullptr);

    VLSimpleSquareButton *loadAgainButton() const { return m_loadAgain; }

private:
    void follow();
    void showReason();

    QPointer<VLListControllerBase> m_controller;
    QAbstractItemModel *m_model;
    QLabel *m_title;
    QLabel *m_message;
    VLSimpleSquareButton *m_loadAgain;
    VLLoadFailure m_reason = VLLoadFailure::NoAnswer;
};
