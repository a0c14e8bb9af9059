#pragma once
#include "varkel/plugins/pluginexports.h"

// One component type a plug-in serves, as its table of types lists it.
struct CComponentRow {
    int category;
    int typeId;
    const char* name;
    const char* addressLabel;
};

// Appends a new CSystemComponentDef for each row of the category, in table order.
template <typename Rows>
void AppendComponentRows(const Rows& rows, int category, CQMObList* list) {
    if (!list) return;
    for (const CComponentRow& row : rows)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(row.addressLabel));
}
