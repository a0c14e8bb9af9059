/*
 * Asks for a partition's definition during construction, builds the model from the reply and fills
 * the client area with a code pad working on that model. Model changes return through NotifyState,
 * which refreshes the pad's mode buttons.
 */
#include "brevant/pages/security/securitykeypadpanel.h"

#include "brevant/pages/security/securitycodepad.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

CSecurityKeypadPanel::CSecurityKeypadPanel(CQMWindow* parent, const CQMRect& rect, int partitionId)
    : CQMWindow(parent, rect, kKindPlain) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, CSecurityPartition::kMsgDefinitionRequest, {partitionId}) && reply) {
        m_pPartition = std::make_unique<CSecurityPartition>(reply);
        m_pPartition->AddSink(this);
    } else {
        // An empty model stands in when no reply comes, so m_pPartition is not null for the pad or
        // the destructor.
        m_pPartition = std::make_unique<CSecurityPartition>(nullptr);
    }
    m_pCodePad = new CSecurityCodePad(this, GetClientRect(), m_pPartition.get());
    AddChild(m_pCodePad);
}

CSecurityKeypadPanel::~CSecurityKeypadPanel() {
    // The model must still exist here; this also runs when the panel was not added as a sink.
    m_pPartition->RemoveSink(this);
    m_pPartition.reset();
}

int CSecurityKeypadPanel::NotifyState(int, int) {
    m_pCodePad->UpdateModeButtons();
    return 1;
}

// The pad's note that a command went out stays here; the rest travels on.
int CSecurityKeypadPanel::OnCommand(int id, int) { return id == CSecurityCodePad::kCommandSent ? 1 : 0; }
