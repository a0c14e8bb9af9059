#include "drivers/zwavedrv/ZWave_LevitonCOM_States.h"

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "platform/clock.h"
#include "drivers/zwavedrv/nodereport.h"
#include "drivers/zwavedrv/zwavenodeclients.h"

namespace {

constexpr int kMaxNode = 232;
constexpr int kButtonClass = 145;
constexpr int kSceneConfigurationClass = 45;
constexpr int kAssociationClass = 133;
constexpr int kSetpointClass = 67;
constexpr int kButtonsPerController = 4;

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The interface writes its codes with two or three digits ("<E10", "<E000"); what counts are the
// last two of them, and of a transport status ("<X0", "<X001") the last one.
std::string CodeDigits(const std::string& line) { return line.size() > 2 ? line.substr(2, 3) : std::string(); }

// The two-digit code of an "<E" line, "" when it has none.
std::string ErrorCode(const std::string& line) {
    const std::string digits = CodeDigits(line);
    return digits.size() < 2 ? std::string() : digits.substr(digits.size() - 2);
}

// The transport status of an "<X" line, '?' when it has none.
char TransportStatus(const std::string& line) {
    const std::string digits = CodeDigits(line);
    return digits.empty() ? '?' : digits.back();
}

// Reports that the link delivers in any listening state: scenes and buttons.
bool OfferUnsolicited(CZWaveLevitonCOM* bus, const NodeReport& report) {
    if (report.kind == NodeReport::kScene) {
        bus->OnSceneReport(report.node, report.values[0], report.values[1]);
        return true;
    }
    if (report.kind == NodeReport::kClass && report.commandClass == kButtonClass && report.count >= 4) {
        bus->OnButtonReport(report.node, report.values[2], report.values[3]);
        return true;
    }
    return false;
}

}  // namespace

void CZWaveLevitonCOM::CZWave_Interface_State::Resend() {
    if (m_pInterface->LastCommand().RetryCount() < 2) m_pInterface->ResendLastCommand();
}

void CZWaveLevitonCOM::CZWave_Interface_State::TraceTransportError(const std::string& line) {
    if (!m_pInterface->TraceOn()) return;
    const char status = TransportStatus(line);
    if (status == '1')
        m_pInterface->Trace("NO ACKNOWLEDGEMENT FROM NODE error reported! (Node too far from controller)");
    else if (status == '2')
        m_pInterface->Trace("TRANSMISSION ERROR reported!");
    else
        m_pInterface->Trace("UNDOCUMENTED Z_WAVE TRANSPORT LEVEL error reported: %c", status);
}

void CZWaveLevitonCOM::CZWave_Interface_State::TraceProtocolError() {
    if (m_pInterface->TraceOn()) m_pInterface->Trace("PROTOCOL ERROR reported!");
}

int CZWaveLevitonCOM::CSt_Idle::OnIdle() {
    if (auto* thermostat = dynamic_cast<CZWaveThermostatClient*>(m_pInterface->NextPollClient())) thermostat->Poll();
    if (CZWaveLightClient* lights = m_pInterface->LightController()) lights->QueueLevelQueries();
    return 1;
}

void CZWaveLevitonCOM::CSt_Idle::OnReply(const std::string& line) {
    if (!StartsWith(line, "<N")) return;
    const NodeReport report(line);
    if (report.valid) OfferUnsolicited(m_pInterface, report);
}

void CZWaveLevitonCOM::CSt_StatusQuery::OnEnter() {
    CZWave_Interface_State::OnEnter();
    m_bTransportDone = m_bReplyDone = 0;
}

// The state ends once both the transport status and the reply are in, in whichever order the
// interface sends them.
void CZWaveLevitonCOM::CSt_StatusQuery::OnReply(const std::string& line) {
    if (StartsWith(line, "<X")) {
        if (TransportStatus(line) != '0') {
            TraceTransportError(line);
            m_bReplyDone = 1;
        }
        m_bTransportDone = 1;
    } else if (StartsWith(line, "<N")) {
        const NodeReport report(line);
        if (!report.valid) return;
        if (!OfferUnsolicited(m_pInterface, report)) {
            const CMessageZWave& last = m_pInterface->LastCommand().ZWaveMessage();
            if (report.kind == NodeReport::kLevel) {
                if (CZWaveLightClient* lights = m_pInterface->LightController()) lights->OnLevelReport(report.node, report.values[0]);
            } else if (report.node == last.Node() && report.commandClass == last.CommandClass()) {
                CZWaveThermostatClient* thermostat = m_pInterface->ThermostatByNode(report.node);
                const bool newerSetpoint = report.commandClass == kSetpointClass && m_pInterface->HeadIsSetpointFor(report.node, report.values[0]);
                if (thermostat && !newerSetpoint) thermostat->OnClassReport(report);
            }
        }
        m_bReplyDone = 1;
    } else if (StartsWith(line, "<E")) {
        if (ErrorCode(line) == "00") return;
        TraceProtocolError();
        m_bReplyDone = 1;
    }
    if (m_bTransportDone && m_bReplyDone) m_pInterface->FireTransition(zwave::kStatusIdle);
}

void CZWaveLevitonCOM::CSt_ConfigureNode::OnEnter() {
    CZWave_Interface_State::OnEnter();
    m_bComplete = m_bAcknowledged = 0;
}

void CZWaveLevitonCOM::CSt_ConfigureNode::OnReply(const std::string& line) {
    const Command& last = m_pInterface->LastCommand();
    if (StartsWith(line, "<X")) {
        if (TransportStatus(line) != '0') {
            TraceTransportError(line);
            Resend();
            m_bAcknowledged = 1;
        }
        m_bComplete = 1;
    } else if (StartsWith(line, "<E")) {
        if (ErrorCode(line) != "00") {
            TraceProtocolError();
            Resend();
        }
        m_bAcknowledged = 1;
        // Commands to the selected nodes (no node of their own) are not delivered to one node.
        if (!m_bComplete && ((StartsWith(last.Text(), ">N") && last.ZWaveMessage().Node() == -1) || last.Text() == ">UP")) m_bComplete = 1;
    } else {
        return;
    }
    if (!m_bComplete || !m_bAcknowledged) return;
    // The thermostat takes its time to store a set point before it answers again.
    if (last.ZWaveMessage().CommandClass() == kSetpointClass) platform::Sleep(kSetpointSettleMs);
    m_pInterface->FireTransition(zwave::kConfigIdle);
}

void CZWaveLevitonCOM::CSt_DiscoverLights::OnEnter() {
    CZWave_Interface_State::OnEnter();
    m_bComplete = m_bAcknowledged = 0;
}

void CZWaveLevitonCOM::CSt_DiscoverLights::OnReply(const std::string& line) {
    if (StartsWith(line, "<X")) {
        if (TransportStatus(line) == '0')
            m_bComplete = 1;
        else
            OnTransportError(line);
    } else if (StartsWith(line, "<F")) {
        const int node = ThreeDigits(line, 2);
        if (node >= 1 && node <= kMaxNode) m_pInterface->QueueTextCommand(">N" + std::to_string(node) + "?NN", kDiscoverLights, 0);
        m_bComplete = m_bAcknowledged = 1;
    } else if (StartsWith(line, "<N")) {
        if (m_bComplete) OnNodeLine(line);
    } else if (StartsWith(line, "<E")) {
        const std::string code = ErrorCode(line);
        if (code == "05") {
            TraceProtocolError();
            Resend();
            m_bAcknowledged = 1;
        } else if (code == "10") {
            m_pInterface->NextDiscoveryClass();
            m_bComplete = m_bAcknowledged = 1;
        }
    }
    if (m_bComplete && m_bAcknowledged) m_pInterface->FireTransition(zwave::kDiscoverLightsIdle);
}

void CZWaveLevitonCOM::CSt_DiscoverLights::OnTransportError(const std::string& line) {
    TraceTransportError(line);
    const Command& last = m_pInterface->LastCommand();
    if (last.RetryCount() < 2) {
        m_pInterface->ResendLastCommand();
    } else {
        m_pInterface->SetDiscoverySuccess(0);
        if (last.ZWaveMessage().CommandClass() == kSceneConfigurationClass) ++m_nScenes;
        if (last.ZWaveMessage().CommandClass() == kAssociationClass) ++m_nAssociationGroups;
    }
    m_bAcknowledged = m_bComplete = 1;
}

void CZWaveLevitonCOM::CSt_DiscoverLights::OnNodeLine(const std::string& line) {
    const CMessageZWave& last = m_pInterface->LastCommand().ZWaveMessage();
    if (line.size() > 5 && line[5] == '"') {
        const int node = ThreeDigits(line, 2);
        if (node != last.Node()) return;
        if (node >= 1 && node <= kMaxNode) {
            const int added = m_pInterface->AddLightNode(node, line.substr(6));
            if (m_pInterface->TraceOn()) m_pInterface->Trace("  %s node discovered: #%d", added ? "New" : "Already existing", node);
        }
        if (m_pInterface->DiscoveryClass() == kController)
            m_nScenes = m_nAssociationGroups = 0;  // its configuration queries are queued
        else
            m_pInterface->SearchNextLightInstance();
        m_bAcknowledged = 1;
        return;
    }
    const NodeReport report(line);
    if (!report.valid || report.kind != NodeReport::kClass || report.node != last.Node() || report.commandClass != last.CommandClass()) return;
    CZWaveLightClient* lights = m_pInterface->LightController();
    if (report.commandClass == kSceneConfigurationClass) {
        if (lights && report.count >= 2) lights->StoreButtonScene(report.node, report.values[0], report.values[1]);
        ++m_nScenes;
    } else if (report.commandClass == kAssociationClass) {
        for (int i = 3; lights && i < report.count; ++i) lights->AddButtonNode(report.node, report.values[0], report.values[i]);
        ++m_nAssociationGroups;
    } else {
        m_bComplete = 1;
    }
    m_bAcknowledged = 1;
    if (m_nScenes >= kButtonsPerController && m_nAssociationGroups >= kButtonsPerController) m_pInterface->SearchNextLightInstance();
}

void CZWaveLevitonCOM::CSt_DiscoverTStats::OnEnter() {
    CZWave_Interface_State::OnEnter();
    m_bDone = 0;
}

void CZWaveLevitonCOM::CSt_DiscoverTStats::OnReply(const std::string& line) {
    if (StartsWith(line, "<E")) {
        const std::string code = ErrorCode(line);
        if (code == "05") {
            TraceProtocolError();
            Resend();
            m_bDone = 1;
        } else if (code == "10") {
            m_pInterface->FinishThermostatDiscovery();
            m_bDone = 1;
        }
    } else if (StartsWith(line, "<F")) {
        const int node = ThreeDigits(line, 2);
        if (node < 1 || node > kMaxNode) {
            m_pInterface->SetDiscoverySuccess(0);
            m_pInterface->FinishThermostatDiscovery();
        } else {
            const int added = m_pInterface->AddThermostatNode(node);
            if (m_pInterface->TraceOn()) m_pInterface->Trace("  %s node discovered: #%d", added ? "New" : "Already existing", node);
            m_pInterface->SearchNextThermostat();
        }
        m_bDone = 1;
    }
    if (m_bDone) m_pInterface->FireTransition(zwave::kDiscoverTStatsIdle);
}

void CZWaveLevitonCOM::CSt_ResetController::OnReply(const std::string& line) {
    if (StartsWith(line, "$")) m_pInterface->FireTransition(zwave::kResetControllerIdle);
}
