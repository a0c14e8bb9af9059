#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "drivers/denondrv/sim/denonsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"

// The plug-in loaded by a core of its own in step mode; one receiver on one Denon link, the
// simulator at its other end.
class DenonTest : public qmtest::PluginCoreTest {
protected:
    // The receiver's "sources" as the house gives them (a list), when there are any.
    static std::string SerialHouse(const std::string& device, int typeId, int interfaceId = 17,
                                   const std::string& sources = "") {
        return R"({ "ports": { "COM1": ")" + device + R"(" },
  "links": [ { "name": "Denon", "interface": )" + std::to_string(interfaceId) +
               R"(, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": )" + std::to_string(typeId) + R"(, "link": "Denon")" +
               (sources.empty() ? "" : R"(, "sources": )" + sources) + " } ] }";
    }
    static std::string TcpHouse(int port, int typeId, int interfaceId = 44) {
        return R"({ "links": [ { "name": "Denon", "interface": )" + std::to_string(interfaceId) +
               R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(port) + R"( } } ],
  "components": [ { "name": "Receiver", "type": )" + std::to_string(typeId) + R"(, "link": "Denon" } ] })";
    }

    // A receiver on the serial link with components of its own after it (house-file text, each
    // one object), such as its tuners.
    static std::string HouseWith(const std::string& device, int typeId, const std::string& components) {
        return R"({ "ports": { "COM1": ")" + device + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": )" + std::to_string(typeId) + R"(, "link": "Denon" })" +
               components + " ] }";
    }
    // A component of the house without a port of its own.
    static std::string Unlinked(const std::string& name, int typeId) {
        return R"(, { "name": ")" + name + R"(", "type": )" + std::to_string(typeId) + " }";
    }

    // Builds the house and starts it in step mode.
    bool Build(const std::string& houseText) {
        if (!LoadHouse(QM_DENONDRV_PLUGIN, houseText)) return false;
        traceFrom = TraceLog().size();
        system->StartStepping();
        receiver = system->AudioZoneCtlr(0);
        return receiver != nullptr;
    }

    // Comm passes until the simulator has taken count commands and the link has read its answers.
    bool Exchange(qmtest::DenonSimulator& simulator, std::size_t count) {
        if (!CommUntil([&] { return simulator.Commands().size() >= count; })) return false;
        if (!simulator.WaitForCommands(count, 2000)) return false;
        for (int i = 0; i < 20; ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A few passes with nothing expected of them: what the link must not do, it would do here.
    void CommQuietly() {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    template <typename T>
    T* Component(const std::string& name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    // The receiver's input of that type is fed by the component, as the configuration client
    // binds it.
    void Feed(CAudioZoneCtlr* controller, int inputType, const CSystemComponent* component) {
        for (int i = 0; i < controller->MaxSources(); ++i) {
            if (controller->Source(i)->InputID() != inputType) continue;
            controller->Source(i)->SetSysCompID(component->ID());
            controller->NotifySourceConfigChanged(controller->Source(i));
        }
    }
    static bool Asserted(const char* source, int line) {
        return CCallLog::Contains(std::string("AssertWrap(") + source + ", " + std::to_string(line) + ")");
    }
    // Traced by the house built last.
    bool Traced(const std::string& text) const { return TraceLog().find(text, traceFrom) != std::string::npos; }

    CAudioZone* Zone(int i) { return receiver->Zone(i); }
    CAudioSource* SourceOfType(int inputType) {
        for (int i = 0; i < receiver->MaxSources(); ++i)
            if (receiver->Source(i)->InputID() == inputType) return receiver->Source(i);
        return nullptr;
    }
    CAudioZoneCtlr* receiver = nullptr;
    std::size_t traceFrom = 0;
};
