/*
 * Handles the answers to configuration commands and group writes. OnReply sorts each line, lets
 * the command sent last parse it and passes it on to OnParsed, which stores the outcome of the
 * mode query with SetConfigured. Firing kConfigIdle ends the wait, after a failure as well as a
 * success; a path that returns early keeps the state waiting.
 */
#include "drivers/knxtapkodrv/KNX_TapkoCOM_States.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "KNX_TapkoCOM_StateConfig";
constexpr int kNotTransparentLine = 142;
}  // namespace

void CKNXTapkoCOM::CSt_Config::OnReply(const std::string& line) {
    CKNX_TapkoCOM_Command* command = m_pInterface->LastCommand() ? m_pInterface->LastCommand()->KNXCommand() : nullptr;
    if (IsError(line)) {
        m_pInterface->Trace("%s", ErrorReplyText(line).c_str());
    } else if (IsConfirmation(line)) {
        // Only a write waits for its confirmation; another command's is stray.
        if (!command || command->CommandType() != CKNX_TapkoCOM_Command::kTDS) return;
    } else if (IsDataIndication(line)) {
        // A telegram can arrive between a command and its answer, so it is passed on without
        // ending the wait.
        m_pInterface->BroadcastIndication(CKNX_TapkoCOM_Command_TDI(line));
        return;
    } else if (!command) {
        TraceUnexpected();
    } else if (!command->ParseReply(line)) {
        TraceParseFailure();
    } else {
        OnParsed(command);
    }
    m_pInterface->FireTransition(knxtapko::kConfigIdle);
}

// Needs a command whose ParseReply has succeeded; the casts rely on CommandType() matching its
// class.
void CKNXTapkoCOM::CSt_Config::OnParsed(CKNX_TapkoCOM_Command* command) {
    switch (command->CommandType()) {
        case CKNX_TapkoCOM_Command::kDR: break;
        case CKNX_TapkoCOM_Command::kDSG:
            if (static_cast<CKNX_TapkoCOM_Command_DSG*>(command)->TransparentMode()) {
                m_pInterface->Trace("Device is in Transparent mode.");
                m_pInterface->SetConfigured(1);
            } else {
                AssertWrap(kSource, kNotTransparentLine);
                m_pInterface->Trace("ERROR: Device is NOT in Transparent mode.");
                // With 0 stored, CSt_Idle::OnIdle queues the configuration again.
                m_pInterface->SetConfigured(0);
            }
            break;
        case CKNX_TapkoCOM_Command::kDVG:
            m_pInterface->Trace("Device Version: %s", static_cast<CKNX_TapkoCOM_Command_DVG*>(command)->VersionText().c_str());
            break;
        default: TraceUnexpected(); break;
    }
}
