#pragma once

#include <QWidget>

#include <chrono>

class VLAuthController;

// The first page: shows the loading animation, waits, restores the stored sign-in and goes on to
// "/dashboard" (the only page then) or to "/login" (in its place).
class VLSplashScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLSplashScreen(QWidget *parent = nullptr);

    // The wait before the stored sign-in is restored: 2 seconds; tests shorten it.
    static std::chrono::milliseconds delay();
    static void setDelay(std::chrono::milliseconds delay);
    static constexpr std::chrono::milliseconds defaultDelay{2000};

private:
    void getSplashData();

    VLAuthController *m_auth;
};
