#include "drivers/avswitch/ownportswitch.h"

#include <utility>

#include "common/qmstring.h"
#include "drivers/avswitch/switchzones.h"

COwnPortSwitch::COwnPortSwitch(CSystemComponentDef* def, const CSwitchFraming& framing, int param1, int param2)
    : CAudioZoneCtlr(def),
      CDeviceInterface(param1, param2, TypeName()),
      m_framing(framing),
      m_line(*this, framing.receive, framing.sendTrace) {}

COwnPortSwitch::~COwnPortSwitch() = default;

int COwnPortSwitch::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int COwnPortSwitch::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void COwnPortSwitch::Install() {
    avswitch::NameZones(*this, m_framing.zoneName, true);
    CAudioZoneCtlr::Install();
}

CQMString COwnPortSwitch::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

std::unique_ptr<CSwitchCommand> COwnPortSwitch::MakeCommand(std::string_view text, int kind, int queriedOutput) const {
    return CSwitchLine::MakeCommand(text, m_framing.textLimit, kind, queriedOutput);
}

int COwnPortSwitch::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    return m_line.Take(bytes, n, [this](char* frame, int length, int left) { ParseFrame(frame, length, left); });
}

void COwnPortSwitch::RememberSource(CAudioZone* zone, bool replyPath) { avswitch::RememberSource(*this, zone, replyPath); }

void COwnPortSwitch::TurnOffWithMemory(CAudioZone* zone) { avswitch::TurnOffWithMemory(*this, zone); }
