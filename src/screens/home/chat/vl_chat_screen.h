#pragma once

#include <QWidget>

// A placeholder page: the word "Chat" in the page frame.
class VLChatScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLChatScreen(QWidget *parent = nullptr);
};
