#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "screens/shared/vl_record_list_model.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

// A model over a list controller's shown list. It reads the controller's own list (no copy, no
// widget per record) and is reset each time the controller replaces that list (a saved edit
// changes its one row), so grids, tables and searches over it follow every load, sync and write.
// A kind gives only what to show:
//
//   VLShownListModel<VLRoleModel>::Fields fields;
//   fields.title = [](const VLRoleModel &r) { return r.name; };
//   fields.subtitle = [](const VLRoleModel &r) { return VLTranslator::get("@value Permissions", ...); };
//   auto *model = new VLShownListModel<VLRoleModel>(rolesController, fields, parent);
template<typename R>
class VLShownListModel final : public VLRecordListModel {
public:
    struct Fields {
        std::function<QString(const R &)> title;
        // Called when a view asks, so it is in the language of that moment.
        std::function<QString(const R &)> subtitle{};
        // Empty: the title is searched.
        std::function<QString(const R &)> searchText{};
    };

    VLShownListModel(VLListController<R> *controller, Fields fields, QObject *parent = nullptr)
        : VLRecordListModel(parent)
        , m_controller(controller)
        , m_fields(std::move(fields))
    {
        // The controller has already replaced its list when it says so: a reset tells every view
        // to forget the old rows at once.
        connect(controller, &VLListControllerBase::shownChanged, this, [this] {
            // One record replaced in place (a saved edit): only its row changed.
            if (const std::optional<std::size_t> row = m_controller ? m_controller->replacedRow() : std::nullopt;
                row && *row < m_controller->shown().size()) {
                const QModelIndex at = index(int(*row), 0);
                emit dataChanged(at, at);
                return;
            }
            beginResetModel();
            endResetModel();
        });
        connect(controller, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_controller = nullptr;
            endResetModel();
        });
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_controller)
            return 0;
        return int(m_controller->shown().size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        const R *record = recordAt(index.row());
        if (!record || index.column() != 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case TitleRole:
            return m_fields.title(*record);
        case UuidRole:
            return record->uuid;
        case SubtitleRole:
            return m_fields.subtitle ? m_fields.subtitle(*record) : QString();
        case SearchTextRole:
            return m_fields.searchText ? m_fields.searchText(*record) : m_fields.title(*record);
        default:
            return {};
        }
    }

    int rowOf(const QString &uuid) const override
    {
        if (!m_controller)
            return -1;
        const VLRecordList<R> &list = m_controller->shown();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].uuid == uuid)
                return int(i);
        }
        return -1;
    }

    // The record of a row as the controller holds it now, or null.
    const R *recordAt(int row) const
    {
        if (!m_controller || row < 0 || row >= int(m_controller->shown().size()))
            return nullptr;
        return &m_controller->shown()[std::size_t(row)];
    }

    // The controller's own handle of a row's record, or null: a view that keeps records (a
    // selection) keeps them without copying them.
    std::shared_ptr<const R> handleAt(int row) const
    {
        if (!m_controller || row < 0 || row >= int(m_controller->shown().size()))
            return nullptr;
        return m_controller->shown().handles()[std::size_t(row)];
    }

    // The record of a row of such a model, or null.
    static const R *recordOf(const QModelIndex &row)
    {
        const auto *model = dynamic_cast<const VLShownListModel *>(row.model());
        return model ? model->recordAt(row.row()) : nullptr;
    }

    // A view builder for rows of such a model: `make` gets the record as the controller holds it
    // when the row comes into sight (and anything else the view passes); a row gone meanwhile
    // gets no view.
    template<typename F>
    static auto rowBuilder(F make)
    {
        return [make](const QModelIndex &row, auto &&...more) -> QWidget * {
            const R *record = recordOf(row);
            return record ? make(*record, more...) : nullptr;
        };
    }

private:
    QPointer<VLListController<R>> m_controller;
    Fields m_fields;
};
