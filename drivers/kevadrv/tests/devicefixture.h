#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/qmmsg.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"

// A simulated box and the line it sits on; its state is the line's thread's, so every look at it
// goes through the line's lock.
template <typename Device>
class Simulated {
public:
    explicit Simulated(qmtest::DeviceWire::Transport transport = qmtest::DeviceWire::Transport::kSerial)
        : wire(device, transport, 0) {}

    template <typename F>
    auto With(F f) {
        auto lock = wire.Lock();
        return f(device);
    }
    std::vector<std::string> Lines() {
        return With([](Device& d) { return d.Lines(); });
    }
    int Count(const std::string& line) {
        return With([&](Device& d) { return d.Count(line); });
    }

    Device device;
    qmtest::DeviceWire wire;
};

// A core of its own in step mode with kevadrv loaded, a fresh root folder, the fake clock and the
// call log, and passes of its comm and idle work.
class KevaCoreTest : public qmtest::PluginCoreTest {
protected:
    // The core goes before the devices of the test, which it may still be talking to.
    void TearDown() override { StopCore(); }
    // A few passes with time for answers, when nothing in particular is awaited.
    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            system->IdlePass();
        }
    }
};

// One link (or a component that is its own port) on a simulated box's line.
class KevaDeviceTest : public KevaCoreTest {
protected:
    struct Component {
        std::string name;
        int type;
        int address;
    };

    static std::string ComponentList(const std::vector<Component>& components, const std::string& link) {
        std::string list;
        for (const Component& c : components)
            list += (list.empty() ? "" : ", ") + std::string(R"({ "name": ")") + c.name + R"(", "type": )" +
                    std::to_string(c.type) + R"(, "link": ")" + link + R"(", "address": )" +
                    std::to_string(c.address) + " }";
        return list;
    }
    // Components on a link over a serial line.
    void BuildSerial(int interfaceId, const qmtest::DeviceWire& wire, const std::vector<Component>& components) {
        Build(R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "links": [ { "name": "Link", "interface": )" + std::to_string(interfaceId) +
              R"(, "serial": { "port": "COM1" } } ],
  "components": [ )" + ComponentList(components, "Link") + " ] }");
    }
    // Components on a link over TCP.
    void BuildTcp(int interfaceId, const qmtest::DeviceWire& wire, const std::vector<Component>& components) {
        Build(R"({ "links": [ { "name": "Link", "interface": )" + std::to_string(interfaceId) +
              R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(wire.Port()) + R"( } } ],
  "components": [ )" + ComponentList(components, "Link") + " ] }");
    }
    // A component that is its own serial port.
    void BuildOwnPort(int typeId, const qmtest::DeviceWire& wire) {
        Build(R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "components": [ { "name": "Own", "type": )" + std::to_string(typeId) +
              R"(, "serial": { "port": "COM1" } } ] })");
    }
    void Build(const std::string& text) {
        ASSERT_TRUE(LoadHouse(QM_KEVADRV_PLUGIN, text));
        system->StartStepping();
    }

    // Bytes from the box; passes until the link has read them all.
    bool Deliver(qmtest::DeviceWire& wire, const std::string& bytes, CDeviceInterface* link) {
        CBridge* bridge = system->BridgeByID(link->BridgeID());
        const int before = bridge->GetStatistics().nBytesReceived;
        wire.Send(bytes);
        return PassUntil([&] {
            return bridge->GetStatistics().nBytesReceived >= before + static_cast<int>(bytes.size());
        });
    }

    template <typename T>
    T* Get(const std::string& name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }
    template <typename T>
    T* LinkOf() {
        return dynamic_cast<T*>(system->LinkByName("Link"));
    }

};

// A tuner's preset list as a panel reads it: each preset's index and name.
struct CListedPreset {
    int index;
    std::string name;
    bool operator==(const CListedPreset&) const = default;
};

inline std::string Text8(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

inline std::vector<CListedPreset> PresetList(CAudioTuner* tuner) {
    CQMMSG info(0, 0);
    std::vector<CListedPreset> presets;
    if (!tuner->LoadPresetInfo(nullptr, &info, nullptr)) return presets;
    info.ResetRead();
    for (int i = 0, n = info.X_GetInt(); i < n; ++i) {
        CListedPreset preset;
        preset.index = info.X_GetInt();
        preset.name = Text8(info.GetString());
        info.GetString();
        info.X_GetInt();
        info.X_GetInt();
        presets.push_back(preset);
    }
    return presets;
}

// The texts of a tuner's choice list, and the current choice first.
inline std::vector<std::string> ChoiceList(CSystemComponent* component, int* current) {
    CQMMSG list(0, 0);
    std::vector<std::string> texts;
    if (!component->LoadConfigDropList(&list)) return texts;
    list.ResetRead();
    *current = list.X_GetInt();
    for (int i = 0, n = list.X_GetInt(); i < n; ++i) {
        texts.push_back(Text8(list.GetString()));
        list.X_GetInt();
    }
    return texts;
}
