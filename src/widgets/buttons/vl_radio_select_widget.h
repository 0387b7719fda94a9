#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

// One ring of the two-way choice: a circle 24 across in a 30 x 30 tap target, drawn thick and
// green when chosen, thin and light grey otherwise.
class VLRadioSelectRing : public QAbstractButton {
    Q_OBJECT
public:
    explicit VLRadioSelectRing(QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chosen = false;
};

// The two-way choice (such as "Company" / "Person"): the first two options side by side, each a
// ring and its translated text. A tap on a ring reports that option's untranslated text, also
// when it is already the chosen one; the text beside it does not react.
class VLRadioSelectWidget : public QWidget {
    Q_OBJECT
public:
    VLRadioSelectWidget(const QStringList &options, const QString &selected,
                        std::function<void(const QString &)> onSelected = {}, QWidget *parent = nullptr);

    void setSelected(const QString &selected);
    QString selectedOption() const { return m_selected; }
    QStringList options() const { return m_options; }
    VLRadioSelectRing *ring(int index) const;
    QLabel *optionLabel(int index) const;

    static constexpr int stripHeight = 30;

signals:
    void selected(const QString &option);

private:
    void restyle();

    QStringList m_options;
    QString m_selected;
    std::function<void(const QString &)> m_onSelected;
    QList<VLRadioSelectRing *> m_rings;
    QList<QLabel *> m_labels;
};
