#pragma once

#include "language/vl_translator.h"

#include <QList>
#include <QWidget>

class QLabel;
class VLElidedLabel;
class VLWrapLayout;

// The header of a page or dialog: the title (with, on desktop and when asked, a back chevron
// before it) at the left and the page's buttons at the right, side by side 10 apart. On a
// narrow window the buttons move below the title.
class VLHeaderOptions : public QWidget {
    Q_OBJECT
public:
    VLHeaderOptions(const QString &title, const QList<QWidget *> &buttons = {}, qreal buttonsHeight = 25,
                    bool showBack = false, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // Another title (a page whose record has loaded meanwhile).
    void setTitle(const QString &title);
    // The title is a translation key by default. Stored data (a record's name) is shown as it is;
    // a key with "@name" placeholders takes their values here (the values are never looked up).
    void setTitleVerbatim(bool verbatim);
    void setTitleParams(const VLTranslationParams &params);
    // The back chevron, or null where none is offered (not asked, or a phone/tablet).
    QWidget *backButton() const { return m_back; }
    QLabel *titleLabel() const;
    QWidget *buttonsRow() const { return m_buttons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void restyle();

    QString m_title;
    bool m_verbatim = false;
    VLTranslationParams m_titleParams;
    QWidget *m_back = nullptr;
    VLElidedLabel *m_titleLabel;
    QWidget *m_buttons;
    VLWrapLayout *m_layout;
};
