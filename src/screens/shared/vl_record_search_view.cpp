#include "screens/shared/vl_record_search_view.h"

#include "platform/vl_logging.h"
#include "screens/shared/vl_search_filter_model.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QVBoxLayout>

VLRecordSearchView::VLRecordSearchView(QAbstractItemModel *source, const VLRecordSearchOptions &options,
                                       QWidget *parent)
    : QWidget(parent)
    , m_results(new VLSearchFilterModel(this))
    , m_text(new VLTextEditingController(QString(), this))
{
    setObjectName(QStringLiteral("vlRecordSearch"));
    m_results->setSourceModel(source);
    m_header = new VLHeaderOptions(options.titleKey, options.headerButtons ? options.headerButtons(this) : QList<QWidget *>{},
                                   25, options.showBack, this);
    VLTextFieldOptions field;
    field.controller = m_text;
    field.hintText = options.hintKey;
    field.onChanged = [this](const QString &text) {
        qCDebug(lcUi).noquote() << "search:" << text;
        m_results->setQuery(text);
    };
    m_field = new VLTextFieldWidget(field);
    m_field->setObjectName(QStringLiteral("vlRecordSearchField"));
    m_grid = VLRecordGrid::create(m_results, options.grid, [this](const QString &uuid) { emit openRequested(uuid); },
                                  this);

    auto *top = options.gridScrolls ? new QWidget : this;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addWidget(m_header);
    VLFormField::add(column, options.labelKey, m_field);
    if (options.gridScrolls) {
        // The grid's rows stand where they would stand below the field in the column.
        m_grid->setFitContentHeight(false);
        m_grid->setContentMargins(m_grid->contentMargins() + QMargins(10, 0, 10, 10));
        m_grid->setLeadingWidget(top);
        auto *page = new QVBoxLayout(this);
        page->setContentsMargins(0, 0, 0, 0);
        page->addWidget(m_grid);
    } else {
        column->addWidget(m_grid);
        // The parts stand at the top at their own heights. A stretch below them would take at most
        // QLAYOUTSIZE_MAX of a taller column, and the rest would be spread over the parts: after a
        // keystroke that shrinks a long list of results, the column still has its old height for one
        // pass of the layout, and the parts would move down and back, painting the whole view twice.
        column->setAlignment(Qt::AlignTop);
        // Nothing here paints itself, and the parts keep their places when the results change the
        // height: only what comes into sight is painted then, not the whole view and what is behind it.
        setAttribute(Qt::WA_StaticContents);
    }
}

void VLRecordSearchView::clear()
{
    m_text->clear();
    m_results->setQuery(QString());
}
