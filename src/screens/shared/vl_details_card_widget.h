#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class VLDecoratedBox;
class VLHeaderOptions;

// One line of a details card: a label (translation key) and a value shown as it is.
struct VLTitleValue {
    QString titleKey;
    QString value;
};

// A card of a profile or details page: its title (a translation key) in a header line, and below
// it a box with the standard card decoration holding either title-value lines or chips (bold text
// in the surface colour on light green, left to right and wrapping, 10 apart). Chip texts are
// translation keys; values are stored data and shown as they are.
class VLDetailsCardWidget : public QWidget {
    Q_OBJECT
public:
    explicit VLDetailsCardWidget(const QString &titleKey, QWidget *parent = nullptr);

    void setChips(const QStringList &chipKeys);
    void setPairs(const QList<VLTitleValue> &pairs);

    QString title() const { return m_titleKey; }
    QStringList chips() const { return m_chipKeys; }
    // The chips as shown now (translated).
    QStringList shownChips() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void clearBox();

    QString m_titleKey;
    QStringList m_chipKeys;
    VLHeaderOptions *m_header;
    VLDecoratedBox *m_box;
};

// Where the cards of a details page stand: on desktop side by side, each a fifth of the window
// wide, wrapping, 30 apart; on phones and tablets one below the other at full width, 10 apart.
class VLDetailsCardsArea : public QWidget {
    Q_OBJECT
public:
    explicit VLDetailsCardsArea(QWidget *parent = nullptr);

    void addCard(VLDetailsCardWidget *card);
    QList<VLDetailsCardWidget *> cards() const { return m_cards; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitCards();

    bool m_desktop;
    QList<VLDetailsCardWidget *> m_cards;
};
