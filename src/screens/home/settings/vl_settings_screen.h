#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;
class VLAuthController;
class VLSimpleSquareButton;

// The settings page of the phone and tablet form: shortcuts to five management pages (as far as
// the account may see them) and "Logout" at the bottom.
class VLSettingsScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLSettingsScreen(QWidget *parent = nullptr);

    // The buttons shown now, top to bottom (their labels are translation keys).
    QStringList shownButtons() const;

private:
    void buildColumn();

    VLAuthController *m_auth;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
};
