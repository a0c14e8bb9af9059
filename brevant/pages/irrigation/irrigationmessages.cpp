/*
 * Sends one blocking query; the reply's content is not passed to the caller.
 */
#include "brevant/pages/irrigation/irrigationmessages.h"

#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace irrigation {

bool Ask(CQMMSG& request) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    return query.Ask(&reply, &request) == 1;
}

}  // namespace irrigation
