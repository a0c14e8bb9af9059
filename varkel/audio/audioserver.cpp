/*
 * Keeps the list of audio interfaces and answers questions about zones across all zone
 * controllers. The interface list belongs to this single server and is guarded by m_mutex. Zones
 * are not stored here: each zone call walks the controllers of CSystem afresh and does not take
 * that mutex. Without a system there are no controllers, so searches find nothing and commands
 * return 0.
 */
#include "varkel/audio/audioserver.h"

#include "varkel/audio/audiozonectlr.h"
#include "varkel/system/system.h"

namespace {

// The first zone of every zone controller's zones that passes the test, or null.
template <class Test>
CAudioZone* FirstZone(Test test) {
    CSystem* system = CSystem::Instance();
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
        // A null controller is passed over by the loop condition. The search ends at the first
        // match, in controller order and then zone order.
        for (int i = 0; controller && i < controller->NZones(); ++i)
            if (test(*controller->Zone(i))) return controller->Zone(i);
    }
    return nullptr;
}

}  // namespace

CAudioServer* CAudioServer::Instance() {
    static CAudioServer server;
    return &server;
}

CAudioInterface& CAudioServer::AddInterface(int id, const CQMString& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The id is not checked against the list; if two interfaces share one, InterfaceByID returns
    // the one added first. The reference stays good as the list grows, until ClearInterfaces
    // destroys the interface.
    return *m_interfaces.emplace_back(std::make_unique<CAudioInterface>(id, name));
}

int CAudioServer::NInterfaces() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_interfaces.size());
}

CAudioInterface* CAudioServer::Interface(int i) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return i >= 0 && i < static_cast<int>(m_interfaces.size()) ? m_interfaces[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}

CAudioInterface* CAudioServer::InterfaceByID(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& face : m_interfaces)
        if (face->ID() == id) return face.get();
    return nullptr;
}

CControlDef* CAudioServer::ControlDefByID(CAudioInterface* within, int id, CAudioInterface** holder, CWndLayout** page) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& face : m_interfaces) {
        // A null within searches every interface. Otherwise it is only compared, so a pointer that
        // is not in the list finds nothing.
        if (within && face.get() != within) continue;
        if (CControlDef* control = face->ControlDefByID(id, page)) {
            if (holder) *holder = face.get();
            return control;
        }
    }
    return nullptr;
}

void CAudioServer::ProcessToggleState(int id, int, int state, CServerClient*, int) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Goes through every interface, since the same control id may appear on several of them.
    for (const auto& face : m_interfaces) face->SetToggleState(id, state);
}

void CAudioServer::ClearInterfaces() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_interfaces.clear();
}

CAudioZone* CAudioServer::ZoneByID(int id) {
    return FirstZone([id](const CAudioZone& zone) { return zone.ID() == id; });
}

int CAudioServer::TurnOffAllZones() {
    CSystem* system = CSystem::Instance();
    int done = 0;
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c)
        if (CAudioZoneCtlr* controller = system->AudioZoneCtlr(c)) done |= controller->TurnOffAllZones();
    return done;
}

bool CAudioServer::IsAudioActive() {
    return FirstZone([](const CAudioZone& zone) { return zone.IsOn() != 0; }) != nullptr;
}

std::vector<CNestedSource> CAudioServer::LoadAllSources(CAudioZone* zone) {
    std::vector<CNestedSource> sources;
    CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    // Empty source slots are skipped, so a place in the result is not a slot number: with slots 0
    // and 2 filled, slot 2 becomes entry 1. The source's ID identifies it.
    for (int i = 0; controller && i < controller->MaxSources(); ++i) {
        CAudioSource* source = controller->Source(i);
        if (!source) continue;
        const CQMString name = controller->SourceName(source);
        sources.push_back({name, name, source->ID(), 0, source->MediaKind()});
    }
    return sources;
}

int CAudioServer::SetZoneSource(int zoneId, int sourceId, int, int) {
    CAudioZone* zone = ZoneByID(zoneId);
    CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    // The source is looked up only in the zone's own controller, so an id known to another
    // controller alone gives 0. An unknown zone gives 0 as well.
    CAudioSource* source = controller ? controller->SourceByID(sourceId) : nullptr;
    return source ? controller->SetActiveSource(zone, source) : 0;
}
