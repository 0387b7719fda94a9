#pragma once

#include <QWidget>

class VLClientEditorForm;

// The client editor as a page (route "/clients_management/create_new_client"): parameter "type"
// "add" creates a client; "edited" edits the client of "client_uuid" (without one, or for a
// client that cannot be found, the page shows the shared "could not be loaded" message). It pops
// with the saved client as JSON text after "Save", with nothing otherwise.
class VLClientCreateNewClientScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLClientCreateNewClientScreen(QWidget *parent = nullptr);

    VLClientEditorForm *form() const { return m_form; }

private:
    VLClientEditorForm *m_form;
};
