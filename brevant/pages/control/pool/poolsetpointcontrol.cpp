/*
 * Shows one body's set points as degrees and sends a changed one to the controller. The base class
 * handles the two boxes; this one supplies the text and the message, which carries controller,
 * body and value. The model is not changed here.
 */
#include "brevant/pages/control/pool/poolsetpointcontrol.h"

#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "common/qmassert.h"
#include "common/serversend.h"

CPoolSetPointControl::CPoolSetPointControl(CQMWindow* parent, const CQMRect& rect, CPoolModel* model,
                                           const CHVACSetPoint* cool, const CHVACSetPoint* heat, int body,
                                           int layoutMode, const CQMString& title, int titleStyle, int boxStyle)
    : CSetPointControl(parent, rect, title, cool, heat, layoutMode, boxStyle, titleStyle), m_nBody(body), m_pModel(model) {}

CQMString CPoolSetPointControl::FormatValue(int value) {
    CQMString text;
    // The hex escape must end at the quote, since a hex digit straight after it would become part
    // of it.
    text.Format("%d\xB0", value);
    return text;
}

// The controller has a cool set point for the pool only.
void CPoolSetPointControl::CommitValue(int typeId, int value) {
    if (typeId == kTypeHeat) {
        SendInts(0, pool::kMsgSetHeatSetPoint, {m_pModel->m_nControllerID, m_nBody, value});
    } else if (typeId == kTypeCool) {
        if (m_nBody != CPoolModel::kPool) {
            // A cool value for the spa is reported and never sent.
            QMAssert("pooltwnd", kCoolOnPoolOnlyLine, 1);
            return;
        }
        SendInts(0, pool::kMsgSetCoolSetPoint, {m_pModel->m_nControllerID, m_nBody, value});
    }
}
