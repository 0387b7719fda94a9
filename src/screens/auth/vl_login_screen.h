#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class VLAuthController;
class VLDecoratedBox;
class VLDropDownWidget;
class VLSimpleSquareButton;
class VLTextFieldWidget;

// The login page: e-mail and password in one form, validated on demand; "Login" signs in and
// opens the dashboard as the only page. Desktop: the form and an animation side by side under a
// header bar; phones and tablets: one column. Language choice and dark/light switch on both.
class VLLoginScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLLoginScreen(QWidget *parent = nullptr);

    // The action of the "Login" button.
    QCoro::Task<> login();

    static constexpr int elementWidth = 355;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildLinks();
    VLDropDownWidget *buildLanguage();
    void buildDesktop();
    void buildMobile();
    void placeHeader();
    void restyle();

    VLAuthController *m_auth;
    bool m_desktop = true;
    QWidget *m_form = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    VLTextFieldWidget *m_email = nullptr;
    VLTextFieldWidget *m_password = nullptr;
    VLSimpleSquareButton *m_loginButton = nullptr;
    QList<QLabel *> m_links;
    QList<VLDropDownWidget *> m_languages;
    VLDecoratedBox *m_header = nullptr;
    VLDecoratedBox *m_panel = nullptr;
};
