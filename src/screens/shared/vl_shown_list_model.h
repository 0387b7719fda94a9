#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "screens/shared/vl_record_list_model.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
                row && *row < m_controller->shown().size() && m_seen.size() == m_controller->shown().size()) {
                m_seen[*row] = &m_controller->shown()[*row];
                const QModelIndex at = index(int(*row), 0);
                emit dataChanged(at, at);
                return;
            }
            // One record taken out (a delete): the views keep the rows that stay.
            if (const std::optional<int> row = removedRow()) {
                beginRemoveRows({}, *row, *row);
                follow();
                endRemoveRows();
                return;
            }
            beginResetModel();
            follow();
            endResetModel();
        });
        connect(controller, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_controller = nullptr;
            follow();
            endResetModel();
        });
        follow();
    }

    // The rows as last announced: the controller has changed its list already when it says so,
    // and a view told of a removal still counts the row it is told of.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_controller)
            return 0;
        return int(m_seen.size());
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
    // The shown list's records as the views know them now.
    void follow()
    {
        m_seen.clear();
        if (!m_controller)
            return;
        const auto &handles = m_controller->shown().handles();
        m_seen.reserve(handles.size());
        for (const auto &handle : handles)
            m_seen.push_back(handle.get());
    }

    // The row whose record alone left the shown list since it was last followed, or none: every
    // other record is the same one (records are never changed in place), in the same order.
    std::optional<int> removedRow() const
    {
        if (!m_controller)
            return std::nullopt;
        const auto &handles = m_controller->shown().handles();
        if (handles.size() + 1 != m_seen.size())
            return std::nullopt;
        std::size_t row = 0;
        while (row < handles.size() && handles[row].get() == m_seen[row])
            ++row;
        for (std::size_t after = row; after < handles.size(); ++after) {
            if (handles[after].get() != m_seen[after + 1])
                return std::nullopt;
        }
        return int(row);
    }

    QPointer<VLListController<R>> m_controller;
    Fields m_fields;
    // Compared, never followed: the record a view is built for lives in the controller's list.
    std::vector<const R *> m_seen;
};
