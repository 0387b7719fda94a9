#pragma once

#include <QWidget>

// A placeholder page: the word "Projects" in the page frame.
class VLProjectsScreen : public QWidget {
    Q_OBJECT

public:
    explicit VLProjectsScreen(QWidget *parent = nullptr);
};
