#pragma once

#include <QWidget>

class VLEmployeeSearchView;

// The phone/tablet employee search (route "/employees_management/search"): the search view, with
// the back arrow, in the page frame.
class VLEmployeeSearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEmployeeSearchScreen(QWidget *parent = nullptr);

    VLEmployeeSearchView *view() const { return m_view; }

private:
    VLEmployeeSearchView *m_view;
};
