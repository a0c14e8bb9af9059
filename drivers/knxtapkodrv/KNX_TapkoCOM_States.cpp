/*
 * Implements the idle and the status query state, and two traces for states to share. While idle,
 * the module is configured first and thermostats are polled after that. In the status query state
 * the command sent last parses the answer to a read, the value goes to the client with that
 * address, and kStatusIdle ends the wait.
 */
#include "drivers/knxtapkodrv/KNX_TapkoCOM_States.h"

#include "drivers/knxtapkodrv/KNX_Device.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"

void CKNXTapkoCOM::CKNX_Interface_State::TraceUnexpected() {
    const CKNX_TapkoCOM_Command* command = m_pInterface->LastCommand() ? m_pInterface->LastCommand()->KNXCommand() : nullptr;
    m_pInterface->Trace("ERROR: Unexpected response received. Command sent: #%d ('%s')", command ? command->CommandType() : -1,
                        command ? command->Name() : "");
}

// Call this after ParseReply has returned false, since the reason comes from the command's
// ErrorText().
void CKNXTapkoCOM::CKNX_Interface_State::TraceParseFailure() {
    const CKNX_TapkoCOM_Command* command = m_pInterface->LastCommand() ? m_pInterface->LastCommand()->KNXCommand() : nullptr;
    m_pInterface->Trace("ERROR: Response processing failed. Command sent: #%d ('%s'). Error: %s", command ? command->CommandType() : -1,
                        command ? command->Name() : "", command ? command->ErrorText().c_str() : "");
}

int CKNXTapkoCOM::CSt_Idle::OnIdle() {
    if (!m_pInterface->Configured()) {
        // CSt_Config sets the flag from the "dsg" answer; while it is 0, no thermostat is polled.
        m_pInterface->QueueConfiguration();
        return 1;
    }
    // The thermostats queue their own reads when their turn comes; no other client is polled.
    if (auto* thermostat = dynamic_cast<CThermostatKNX*>(m_pInterface->NextPollClient())) thermostat->Poll();
    return 1;
}

void CKNXTapkoCOM::CSt_Idle::OnReply(const std::string& line) {
    if (IsDataIndication(line))
        m_pInterface->BroadcastIndication(CKNX_TapkoCOM_Command_TDI(line));
    else
        m_pInterface->Trace("ERROR: Unexpected response received: %s", line.c_str());
}

void CKNXTapkoCOM::CSt_StatusQuery::OnReply(const std::string& line) {
    if (IsError(line)) {
        m_pInterface->Trace("%s", ErrorReplyText(line).c_str());
    } else if (IsReadNegative(line)) {
        m_pInterface->Trace("%s", ReadErrorText(line).c_str());
    } else if (IsConfirmation(line)) {
        // A confirmation carries no value, so the wait goes on for the line that does.
        return;
    } else if (IsDataIndication(line)) {
        m_pInterface->BroadcastIndication(CKNX_TapkoCOM_Command_TDI(line));
        return;
    } else {
        CKNX_TapkoCOM_Command* command = m_pInterface->LastCommand() ? m_pInterface->LastCommand()->KNXCommand() : nullptr;
        if (!command) {
            TraceUnexpected();
        } else if (!command->ParseReply(line)) {
            TraceParseFailure();
        } else if (auto* read = dynamic_cast<CKNX_TapkoCOM_Command_TRS*>(command)) {
            // The client is looked up by the address asked for, not the one in the reply. Without
            // a client the value is dropped, and the transition below still fires.
            if (CDeviceKNX* client = m_pInterface->ClientByAddress(read->AddressText()))
                client->OnValue(read->AddressText(), read->ReplyValueText(), read->ReplyLengthClass());
        } else {
            TraceUnexpected();
        }
    }
    m_pInterface->FireTransition(knxtapko::kStatusIdle);
}
