#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brevant/pages/control/climate/tstat.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace roadtest {

// The climate tab's thermostats as the controller lists them on the panel's connection (2010):
// the id and name of each; empty without an answer.
inline std::vector<std::pair<int, std::string>> ClimateTabThermostats() {
    std::vector<std::pair<int, std::string>> found;
    CQMQuery query;
    CQMMSG request(0, 2010), *reply = nullptr;
    request.PutInt(0);
    if (query.Ask(&reply, &request) != 1 || !reply) return found;
    CQMMSG list(*reply);
    std::int32_t skipped = 0, count = 0, id = 0;
    for (int i = 0; i < 3; ++i) list.GetInt(&skipped);
    list.GetInt(&count);
    for (int i = 0; i < count && list.GetInt(&id); ++i) {
        CQMString name;
        list.GetString(name);
        list.GetInt(&skipped), list.GetInt(&skipped);
        name.ConvertTochar();
        found.emplace_back(id, static_cast<const char*>(name));
    }
    return found;
}

// The names of a thermostat model's modes or fans, in order.
inline std::vector<std::string> Names(const CHVACRecordList<CHVACMode>& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        CQMString name = list.GetAt(i)->GetName();
        name.ConvertTochar();
        names.push_back(static_cast<const char*>(name));
    }
    return names;
}

}  // namespace roadtest
