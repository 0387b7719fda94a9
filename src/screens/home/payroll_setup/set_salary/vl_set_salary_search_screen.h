#pragma once

#include <QWidget>

class VLSetSalarySearchView;

// The set-salary search as a page (phones and tablets), route "/payroll/setsalary_management/search".
class VLSetSalarySearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLSetSalarySearchScreen(QWidget *parent = nullptr);

    VLSetSalarySearchView *search() const { return m_search; }

private:
    VLSetSalarySearchView *m_search;
};
