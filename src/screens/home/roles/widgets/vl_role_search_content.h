#pragma once

#include "screens/shared/vl_record_search_view.h"

// The role search content that the search page and the search dialog share: "Search Role or
// Permission", the label "Role", the field with the hint "Accountant", and the matching roles of
// the shown list (only names are searched) as role tiles.
class VLRoleSearchContent {
public:
    static VLRecordSearchOptions options(int desktopColumns, int mobileColumns);
    static VLRecordSearchView *create(const VLRecordSearchOptions &options);
};
