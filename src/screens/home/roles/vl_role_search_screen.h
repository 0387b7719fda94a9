#pragma once

#include <QWidget>

class VLRecordSearchView;

// The role search page of phones and tablets (route "/roles/search"): the search content with
// the back arrow and a red clear button in its header, results in 4 columns on desktop and 2
// otherwise. On phones and tablets the results grid is the scrolling surface, header and field
// above its first row, so a whole company's results can be scrolled through. A result opens the
// role's details; on return the results show the roles as they now stand.
class VLRoleSearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLRoleSearchScreen(QWidget *parent = nullptr);

    VLRecordSearchView *search() const { return m_search; }

private:
    VLRecordSearchView *m_search;
};
