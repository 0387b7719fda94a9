#pragma once

#include <QWidget>

struct VLEmpSection;
class VLRecordLoadView;

// The phone/tablet form of every HR section editor (VLEmpEditPersonalScreen, ...,
// VLEmpEditDocumentsScreen, named by the section table): the section's editor in the page frame,
// started from the part carried as JSON text in the page's one parameter. A page opened without
// that parameter, or with text that is not the part's JSON, shows the shared "could not be
// loaded" message with a way back.
class VLEmpSectionScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEmpSectionScreen(const VLEmpSection &section, QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }

private:
    VLRecordLoadView *m_load;
};
