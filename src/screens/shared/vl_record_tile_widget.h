#pragma once

#include "widgets/buttons/vl_tap_widget.h"

#include <QPersistentModelIndex>

#include <functional>

class QLabel;
class VLAutoSizeText;

// The tile of a record grid: a card (the standard card decoration) with the record's title, bold
// (18 on desktop, 14 otherwise) and centred, wrapped only between its words on at most two lines,
// a word wider than a line cut with "…", and "…" at the end of the second line where the rest
// does not fit; and its subtitle below, both together in the tile's middle. Both are read from
// its model row at every restyle, so a change of language shows at once; the title is shown as
// stored, never translated. A tap hands the record's uuid, taken when the tile was built or last given a row, to
// `onOpen`.
class VLRecordTileWidget : public VLTapWidget {
    Q_OBJECT
public:
    struct Options {
        bool upperCaseTitle = false;
    };

    VLRecordTileWidget(const QModelIndex &row, std::function<void(const QString &uuid)> onOpen, Options options,
                       QWidget *parent = nullptr);

    // The least width of a tile of this shape (width to height) that shows a title on two lines
    // and `subtitle` whole.
    static int leastWidth(double aspectRatio, const QString &subtitle);
    // The least width of a tile that shows each word of `titles` (as shown) whole on its line, but
    // for a word wider than `widestWord`, which is cut all the same.
    static int wordsWidth(const QStringList &titles);
    static constexpr int widestWord = 200;

    // Shows another row (of the same model or another): its texts and, from now on, its uuid.
    void setRow(const QModelIndex &row);

    QString uuid() const { return m_uuid; }
    QString shownTitle() const;
    QString shownSubtitle() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    void fitTitleLines();
    void showTexts();

    QPersistentModelIndex m_row;
    QString m_uuid;
    Options m_options;
    VLAutoSizeText *m_title;
    QLabel *m_subtitle;
    int m_titleLines = 2;
};
