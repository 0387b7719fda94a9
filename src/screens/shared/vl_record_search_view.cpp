#include "screens/shared/vl_record_search_view.h"

#include "platform/vl_logging.h"
#include "screens/shared/vl_search_filter_model.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>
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
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("vlRecordSearchLabel"));
    VLTextFieldOptions field;
    field.controller = m_text;
    field.hintText = options.hintKey;
    field.onChanged = [this](const QString &text) {
        qCDebug(lcUi).noquote() << "search:" << text;
        m_results->setQuery(text);
    };
    m_field = new VLTextFieldWidget(field, this);
    m_field->setObjectName(QStringLiteral("vlRecordSearchField"));
    m_grid = VLRecordGrid::create(m_results, options.grid, [this](const QString &uuid) { emit openRequested(uuid); },
                                  this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addWidget(m_header);
    column->addWidget(m_label);
    column->addWidget(m_field);
    column->addWidget(m_grid);
    column->addStretch(1);

    const QString labelKey = options.labelKey;
    VLKitTheme::follow(this, [this, labelKey] {
        VLTextStyle::applyTo(m_label, VLTextStyle::mobileH3Bold(), VLKitTheme::palette().black);
        m_label->setText(VLKitTheme::text(labelKey));
    });
}

void VLRecordSearchView::clear()
{
    m_text->clear();
    m_results->setQuery(QString());
}
