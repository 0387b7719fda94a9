#include "screens/shared/vl_record_list_model.h"

QHash<int, QByteArray> VLRecordListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(UuidRole, QByteArrayLiteral("uuid"));
    names.insert(TitleRole, QByteArrayLiteral("title"));
    names.insert(SubtitleRole, QByteArrayLiteral("subtitle"));
    names.insert(SearchTextRole, QByteArrayLiteral("searchText"));
    return names;
}
