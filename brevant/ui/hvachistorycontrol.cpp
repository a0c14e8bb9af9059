#include "brevant/ui/hvachistorycontrol.h"

#include "common/qmmsg.h"
#include "common/qmquery.h"

CHvacHistoryControl::CHvacHistoryControl(CQMWindow* parent, const CQMRect& rect, int value)
    : CQMWindow(parent, rect, kKindPlain) {
    CQMQuery query;
    CQMMSG request(0, kMsgHistoryQuery);
    request.PutInt(value);
    CQMMSG* reply = nullptr;
    if (query.Ask(&reply, &request) && reply) m_data.Read(reply);
}

CHvacHistoryControl::~CHvacHistoryControl() = default;
