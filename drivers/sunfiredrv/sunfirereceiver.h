#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sunfiretext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceproducer.h"

namespace sunfire {
// A named code: a listen mode or a menu command, and the text the receiver takes for it.
struct CNamedCode {
    const char* name;
    const char* code;
};
}  // namespace sunfire

// What the receivers of both Sunfire generations share: two zones and their inputs on the link
// of their generation, set-up, saved settings, and the zone operations whose commands differ only
// in their texts, which the generation gives.
template <typename Port, typename Command>
class CSunfireReceiver : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer {
public:
    CSunfireReceiver(CSystemComponentDef* def, const char* source, int zoneCommandLine)
        : CAudioZoneCtlr(def), CTraceProducer(TypeName()), m_source(source), m_nZoneCommandLine(zoneCommandLine) {}

    // The receiver's link, or null without a bridge or on a link of another kind.
    Port* LinkPort() const {
        CBridge* bridge = Bridge();
        return bridge ? dynamic_cast<Port*>(bridge->DeviceInterface()) : nullptr;
    }
    // Hands the command to the link's queue; without a link it is freed unsent.
    void Queue(Command* command) {
        if (Port* port = LinkPort()) port->QueueCommand(command);
        else delete command;
    }
    void Queue(const std::string& text) { Queue(MakeCommand(text)); }
    // Queues the command keyed, dropping the unsent older ones of its key and kind.
    void QueueReplacing(Command* command, int key, std::uint8_t kind) {
        command->SetKey(key, kind);
        if (Port* port = LinkPort()) port->RemoveQueuedByKey(key, kind);
        Queue(command);
    }

    int WriteData(CQMFile* file, int version) override {
        return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
    }
    int ReadData(CQMFile* file, int version) override {
        return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
    }

    void Install() override {
        for (int i = 0; i < NZones(); ++i) {
            Zone(i)->SetID(CIDServer::NewID());
            Zone(i)->SetLogicalID(i + 1);
            CQMString name;
            name.Format("Zone %d", i + 1);
            Zone(i)->SetName(name);
        }
        if (NZones() > 0) Zone(0)->SetName(CQMString("Main Zone"));
        for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
        CAudioZoneCtlr::Install();
    }

    CQMString SourceName(CAudioSource* source) override { return source ? source->InputName() : CQMString(); }
    int NInputs() override { return MaxSources(); }

    int SetMute(CAudioZone* zone, int on) override {
        const int z = ZoneIndex(zone);
        if (z < 0) return 0;
        Trace("SetMute %d, zone %d", on, z + 1);
        Queue(MuteCommand(z, on));
        return 1;
    }

    int ZoneCommand(CAudioZone* zone, int command, int, int) override {
        if (!zone) {
            AssertWrap(m_source, m_nZoneCommandLine);
            return 0;
        }
        const int z = ZoneIndex(zone);
        switch (command) {
            case kCmdMuteToggle:
                return SetMute(zone, zone->MuteState() ? 0 : 1);
            case kCmdZoneOn:
                if (zone->SetDefaultSource()) return 1;
                Queue(PowerCommand(z, 1));
                return 1;
            case kCmdZoneOff:
                Queue(PowerCommand(z, 0));
                if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
                zone->RegisterIsOn(0, 1);
                return 1;
            default:
                return 0;
        }
    }

    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override {
        if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
        CModeCategory* mode = ModeCategory(category);
        if (!mode) return 0;
        Trace("\nset listen mode: %s", NarrowText(mode->OptionName(option)).c_str());
        Queue(NarrowText(mode->OptionData(option)));
        return 1;
    }

    void ClientActivatedZone(CAudioZone* zone) override {
        const int z = ZoneIndex(zone);
        if (z < 0) return;
        Trace("\nClientActivedZone, Sunfire %s", NarrowText(zone->Name()).c_str());
        for (const std::string& query : StatusQueries(z)) Queue(query);
    }

protected:
    // The layout both generations build in their constructors: two zones, the inputs by name (with
    // ids, input i gets the id i), the listen modes, and the core's settings.
    template <typename Zone>
    void AddZones() {
        AddZone(new Zone(this));
        AddZone(new Zone(this));
    }
    void AddInputs(std::initializer_list<const char*> names, bool withIds) {
        for (const char* name : names) {
            auto* source = new CAudioSource();
            if (withIds) source->SetInputID(MaxSources());
            source->SetInputName(CQMString(name));
            AddSource(source);
        }
    }
    void AddListenModes(std::span<const sunfire::CNamedCode> modes) {
        CModeCategory* category = AddModeCategory(CQMString(u"Listen Modes"));
        for (const sunfire::CNamedCode& mode : modes) category->AddOption(CQMString(mode.name), CQMString(mode.code));
    }
    void SetCoreSettings() {
        m_nBaseSettings[0] = 0;
        m_nBaseSettings[1] = 1;
        m_nBaseSettings[2] = 1;
        m_nBaseSettings[3] = 3;
    }

    // The generation's commands.
    virtual Command* MakeCommand(const std::string& text) = 0;
    virtual Command* PowerCommand(int zoneIndex, int on) = 0;
    virtual Command* MuteCommand(int zoneIndex, int on) = 0;
    virtual std::vector<std::string> StatusQueries(int zoneIndex) = 0;

    // The zone a report names, by index; null when the receiver lacks it.
    CAudioZone* ReportedZone(int index) const { return index >= 0 && index < NZones() ? Zone(index) : nullptr; }

private:
    const char* m_source;
    int m_nZoneCommandLine;
};
