#pragma once

#include <QWidget>

class VLUserExportContent;

// The users export of phones and tablets (route "/users_management/export"): the export content
// in the page frame.
class VLUserExportScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLUserExportScreen(QWidget *parent = nullptr);

    VLUserExportContent *content() const { return m_content; }

private:
    VLUserExportContent *m_content;
};
