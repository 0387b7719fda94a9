#pragma once

#include <QWidget>

class VLUserImportContent;

// The users import of phones and tablets (route "/users_management/import"): the import content
// in the page frame.
class VLUserImportScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLUserImportScreen(QWidget *parent = nullptr);

    VLUserImportContent *content() const { return m_content; }

private:
    VLUserImportContent *m_content;
};
