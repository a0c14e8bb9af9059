#include "drivers/kevadrv/sim/kevaswitchersim.h"

#include <algorithm>

namespace qmtest {

KevaSwitcherSim::KevaSwitcherSim(std::string prefix, int outputs)
    : m_prefix(std::move(prefix)), m_inputs(static_cast<std::size_t>(std::clamp(outputs, 8, 32) / 8 * 8)) {}

std::string KevaSwitcherSim::Answer(const std::string& command) {
    const KevaCommandFields f(command);
    if (f.Keyword() == "KEY" && !f.query) return Key(f);
    if (f.Keyword() == "QRY" && f.query) return Bank(f);
    return m_prefix + "ERROR\r";
}

std::string KevaSwitcherSim::Key(const KevaCommandFields& f) {
    const std::optional<int> code = f.Number(1);
    if (!code || *code < 0) return m_prefix + "ERROR\r";
    if (*code == 288) {
        std::fill(m_inputs.begin(), m_inputs.end(), 0);
    } else if (*code >= 256 && *code - 256 < Outputs()) {
        Input(*code - 256 + 1) = 0;
    } else if (*code < 256 && *code / 8 < Outputs()) {
        Input(*code / 8 + 1) = *code % 8 + 1;
    } else {
        return m_prefix + "ERROR\r";
    }
    return m_prefix + "ACK\r";
}

std::string KevaSwitcherSim::Bank(const KevaCommandFields& f) {
    const std::optional<int> bank = f.Number(1);
    if (!bank || *bank < 1 || *bank > Outputs() / 8) return m_prefix + "ERROR\r";
    std::string states;
    for (int output = *bank * 8 - 7; output <= *bank * 8; ++output) states += static_cast<char>('0' + Input(output));
    return m_prefix + "QRY," + std::to_string(*bank) + "," + states + "\r";
}

}  // namespace qmtest
