#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pseudoterminal.h"

class CDeviceInterface;
class CSystem;

// A core of the fuzz program's own in step mode, with one driver plug-in loaded and a house of
// one serial link (on a pseudo-terminal) and the components given as house-file text. A target
// feeds the link what a device would send; the idle and comm passes then hand the frames to the
// components and send what they queue, which is read off the line and dropped. A target keeps its
// core from one input to the next; linking this in turns off libFuzzer's leak check for it.
class FuzzCore {
public:
    FuzzCore(const char* plugin, int interfaceId, const std::string& components);
    // A house without a link: its components may take the line ("COM1") as their own port.
    FuzzCore(const char* plugin, const std::string& components);
    ~FuzzCore();

    CDeviceInterface& Link() { return *m_pLink; }
    CSystem& System() { return *m_pSystem; }
    // The input in the pieces it chooses (see ForEachChunk), then one pass of each kind.
    void Feed(const std::uint8_t* data, std::size_t size);
    void Passes();

private:
    void Build(const char* plugin, const std::string& links, const std::string& components);

    platform::PseudoTerminal m_line;
    std::unique_ptr<CSystem> m_pSystem;
    CDeviceInterface* m_pLink = nullptr;
};
