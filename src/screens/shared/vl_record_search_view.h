#pragma once

#include "screens/shared/vl_record_grid.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class VLGridWidget;
class VLHeaderOptions;
class VLSearchFilterModel;
class VLTextEditingController;
class VLTextFieldWidget;

class VLRecordSearchView;

// What a search page or dialog shows, top to bottom: its header, a label, the search field and
// the grid of matching records. Texts are translation keys.
struct VLRecordSearchOptions {
    QString titleKey;
    QString labelKey;
    QString hintKey;
    bool showBack = false;
    // The header's buttons, made once the view exists (a clear button acts on it).
    std::function<QList<QWidget *>(VLRecordSearchView *view)> headerButtons{};
    VLRecordGridOptions grid{};
    // A page of phones and tablets: the grid scrolls by itself, the header, label and field above
    // its first row scrolling with it. Off, the view is as tall as all its results and stands in a
    // scrolling page or dialog, which no whole company's results fit in.
    bool gridScrolls = false;
};

// The content of a search page and of a search dialog alike (the same widget sits in both). Every
// change of the field's text filters the source model through a VLSearchFilterModel; the results
// follow the shown list as it changes. A tapped result asks to be opened by its uuid.
class VLRecordSearchView : public QWidget {
    Q_OBJECT
public:
    // `source`: the list model searched; may be set later through results()->setSourceModel().
    VLRecordSearchView(QAbstractItemModel *source, const VLRecordSearchOptions &options, QWidget *parent = nullptr);

    // Empties the field and the results.
    void clear();

    VLHeaderOptions *header() const { return m_header; }
    VLTextFieldWidget *field() const { return m_field; }
    VLSearchFilterModel *results() const { return m_results; }
    VLGridWidget *grid() const { return m_grid; }

signals:
    void openRequested(const QString &uuid);

private:
    VLSearchFilterModel *m_results;
    VLTextEditingController *m_text;
    VLHeaderOptions *m_header;
    VLTextFieldWidget *m_field;
    VLGridWidget *m_grid;
};
