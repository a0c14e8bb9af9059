#include "drivers/pioneerdrv/sim/pioneerpdpsimulator.h"

#include <algorithm>
#include <cstdio>

#include "drivers/displayframe/sim/stxframes.h"

namespace qmtest {

namespace {
constexpr std::size_t kAddressLength = 2;
constexpr std::size_t kCommandLength = 3;
}  // namespace

int PioneerPDPSimulator::Count(const std::string& frame) const {
    return static_cast<int>(std::count(frames.begin(), frames.end(), frame));
}

std::string PioneerPDPSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (const std::string& body : TakeSTXFrames(m_pending)) out += Answer(body);
    return Deliver(out.empty() ? out : noise + out);
}

std::string PioneerPDPSimulator::Due() { return Rest(); }

std::string PioneerPDPSimulator::Answer(const std::string& body) {
    if (body.size() != kAddressLength + kCommandLength && body.size() != kAddressLength + kCommandLength + 3) return {};
    const std::string to = body.substr(0, kAddressLength);
    char own[8];
    std::snprintf(own, sizeof own, "%02d", address);
    if (to != "**" && to != own) return {};
    frames.push_back(body);
    const std::string command = body.substr(kAddressLength, kCommandLength);
    const std::string parameter = body.substr(kAddressLength + kCommandLength);
    bool known = true;
    if (command == "PON") power = true;
    else if (command == "POF") power = false;
    else if (command == "SZM") sizeMode = parameter;
    else if (command == "INP" || command == "INA" || command == "INB" || command == "ING") input = command + parameter;
    else known = false;
    return Frame(own + (known ? command : std::string("ERR")));
}

}  // namespace qmtest
