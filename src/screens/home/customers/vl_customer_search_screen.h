#pragma once

#include <QWidget>

class VLCustomerSearchContent;

// The customer search page of phones and tablets (route "/customer/search", no parameters): the
// search content with the back arrow and a red clear button in its header.
class VLCustomerSearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomerSearchScreen(QWidget *parent = nullptr);

    VLCustomerSearchContent *search() const { return m_search; }

private:
    VLCustomerSearchContent *m_search;
};
