#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class EventReset { Manual, Auto };

// An event that programs share by name, as the display driver, the key driver and the panel
// program do. Its state lives in a small file under RunFolder(), mapped into every process that
// opens it. The simulator side (a test pressing a key, reading an LED) uses the same class.
class NamedEvent {
public:
    // Creates the event, or opens it when it exists (its state is then kept). The creator
    // owns the name: it disappears when the creator is destroyed.
    static std::unique_ptr<NamedEvent> Create(std::string_view name, EventReset reset, bool initiallySet);
    // Opens an event that some creator made; null when there is none by that name.
    static std::unique_ptr<NamedEvent> Open(std::string_view name);

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    void Set();
    void Reset();
    // True when the event is signalled within ms milliseconds of the process clock; an auto-reset
    // event is cleared by the wait that sees it. Waits poll each millisecond, so a fake clock
    // runs a time-out at once.
    bool Wait(std::uint32_t ms);
    // The state as it is, without clearing an auto-reset event.
    bool IsSet() const;

private:
    struct Shared;
    NamedEvent(Shared* shared, std::string path, bool owner);
    bool TryTake();

    Shared* m_pShared;
    std::string m_path;
    bool m_bOwner;
};

}  // namespace platform
