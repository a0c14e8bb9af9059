#include "drivers/panadispdrv/sim/panasonicsimulators.h"

#include <cstdlib>

#include "drivers/displayframe/sim/stxframes.h"

namespace qmtest {

std::string PanasonicTHSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (const std::string& body : TakeSTXFrames(m_pending)) {
        if (body.size() < 3 || (body.size() > 3 && body[3] != ':')) continue;
        frames.push_back(body);
        const std::string command = body.substr(0, 3);
        const std::string parameter = body.size() > 4 ? body.substr(4) : std::string();
        bool known = true;
        if (command == "PON" || command == "POF") power = command == "PON";
        else if (command == "IMS") input = parameter;
        else if (command == "DAM") aspect = parameter.empty() ? "next" : parameter;
        else if (command == "AVL") volume = std::atoi(parameter.c_str());
        else known = false;
        out += Frame(known ? command : "ER401");
    }
    return Deliver(out);
}

std::string PanasonicPTSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (const std::string& body : TakeSTXFrames(m_pending)) {
        frames.push_back(body);
        if (body == "QPW") out += Frame(power ? "001" : "000");
        else if (body == "QIN") out += Frame(input);
        else {
            if (body == "PON" || body == "POF") power = body == "PON";
            else if (body.rfind("IIS:", 0) == 0) input = body.substr(4);
            out += Frame(body);
        }
    }
    return Deliver(out);
}

}  // namespace qmtest
