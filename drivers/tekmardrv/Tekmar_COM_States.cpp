/*
 * Handles the replies of a Tekmar interface according to its current state, and starts the next
 * poll when it is idle. A status query ends on whatever reply comes, while configuration and
 * discovery stay in their state until the awaited kind of answer arrives. Reports with a device
 * address are passed to the thermostat that the interface finds for it. The states reach the
 * thermostats, the queries and the transitions through the shared m_pInterface.
 */
#include "drivers/tekmardrv/Tekmar_COM_States.h"

#include "drivers/tekmardrv/Tekmar_TStat.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kStatusSource = "Tekmar_COM_StateStatusQuery";
// A fixed number handed to AssertWrap with the source name above; it does not follow the position
// of the call.
constexpr int kSetbackFlagLine = 173;

// The methods whose reports the status query hands to the thermostat of their address.
bool IsThermostatReport(int number) {
    switch (number) {
        case CTekmarMethod_DeviceAttributes::kNumber:
        case CTekmarMethod_ModeSetting::kNumber:
        case CTekmarMethod_ActiveDemand::kNumber:
        case CTekmarMethod_CurrentTemperature::kNumber:
        case CTekmarMethod_HeatSetpoint::kNumber:
        case CTekmarMethod_CoolSetpoint::kNumber:
        case CTekmarMethod_SlabSetpoint::kNumber:
        case CTekmarMethod_TakingAddress::kNumber:
        case CTekmarMethod_DeviceType::kNumber: return true;
        default: return false;
    }
}

// The updates whose answer sends the thermostat's poll at once.
bool IsChange(int number) {
    return number == CTekmarMethod_ModeSetting::kNumber || number == CTekmarMethod_HeatSetpoint::kNumber ||
           number == CTekmarMethod_CoolSetpoint::kNumber || number == CTekmarMethod_SlabSetpoint::kNumber;
}

}  // namespace

void CInterfaceTekmar_COM::CTekmar_Interface_State::ToThermostat(const CTekmarReport& report) {
    // Address 0 stands for no thermostat. A report for an address the interface does not know is
    // dropped silently.
    if (report.Method().Address() == 0) return;
    if (CThermostatTekmar* thermostat = m_pInterface->ThermostatByAddress(report.Method().Address())) thermostat->ProcessReport(report);
}

// Lets a taking-address report that comes in the middle of another exchange reach its thermostat.
// True means the report is used up, even if no thermostat was found for it, and the caller then
// keeps waiting.
bool CInterfaceTekmar_COM::CTekmar_Interface_State::OfferTakingAddress(const CTekmarReport& report) {
    if (report.Type() != kTekmarReport || report.Method().Number() != CTekmarMethod_TakingAddress::kNumber) return false;
    ToThermostat(report);
    return true;
}

int CInterfaceTekmar_COM::CSt_Idle::OnIdle() {
    m_pInterface->PollNext();
    return 1;
}

void CInterfaceTekmar_COM::CSt_StatusQuery::OnReply(const CTekmarReport& report) {
    const CTekmarMethod& method = report.Method();
    if (report.Type() == kTekmarReport || report.Type() == kTekmarResponseRequest) {
        if (const auto* error = dynamic_cast<const CTekmarMethod_NetworkError*>(&method)) {
            if (error->Code() != 0 && m_pInterface->TraceOn()) m_pInterface->Trace("ERROR: 0x%X (%d)", error->Code(), error->Code());
        } else if (const auto* outdoor = dynamic_cast<const CTekmarMethod_OutdoorTemperature*>(&method)) {
            m_pInterface->OnOutdoorTemperature(outdoor->Temperature());
        } else if (IsThermostatReport(method.Number())) {
            ToThermostat(report);
        }
    } else if (const auto* setback = dynamic_cast<const CTekmarMethod_SetbackEnable*>(&method);
               setback && report.Type() == kTekmarResponseUpdate && setback->Flag() != 0) {
        AssertWrap(kStatusSource, kSetbackFlagLine);
    }
    // Fired for errors and unhandled methods too, so that no reply leaves the interface stuck in
    // the query.
    m_pInterface->FireTransition(tekmar::kStatusIdle);
}

void CInterfaceTekmar_COM::CSt_ConfigureNode::OnReply(const CTekmarReport& report) {
    if (OfferTakingAddress(report) || report.Type() != kTekmarResponseUpdate) return;
    const CTekmarMethod& method = report.Method();
    // A changed setting makes the known values stale, so the status queries are removed first and
    // this thermostat is then put up for the next poll.
    if (IsChange(method.Number()) && method.Address() != 0) {
        if (CThermostatTekmar* thermostat = m_pInterface->ThermostatByAddress(method.Address())) {
            m_pInterface->RemoveStatusQueries();
            m_pInterface->SetForcedNextPollClient(thermostat);
        }
    }
    m_pInterface->FireTransition(tekmar::kConfigIdle);
}

void CInterfaceTekmar_COM::CSt_DiscoverTStats::OnReply(const CTekmarReport& report) {
    if (OfferTakingAddress(report)) return;
    if (report.Type() != kTekmarResponseRequest || report.Method().Number() != CTekmarMethod_DeviceInventory::kNumber) return;
    const int address = report.Method().Address();
    // Each non-zero address adds a thermostat and the state waits for more; address 0 closes the
    // list. Replies with 101, 102 and 0 add two thermostats and then end the discovery.
    if (address != 0) {
        m_pInterface->AddThermostat(address);
        return;
    }
    m_pInterface->EndDiscovery();
    m_pInterface->FireTransition(tekmar::kDiscoverTStatsIdle);
}
