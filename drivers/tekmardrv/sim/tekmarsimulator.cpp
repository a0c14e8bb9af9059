#include "drivers/tekmardrv/sim/tekmarsimulator.h"

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0xCA;
constexpr std::uint8_t kEnd = 0x35;
constexpr std::uint8_t kEscape = 0x2F;
constexpr std::uint8_t kHeader = 0x06;
enum Type { kUpdate = 0, kRequest = 1, kReport = 2, kResponseUpdate = 3, kResponseRequest = 4 };

int Word(const std::vector<std::uint8_t>& data, std::size_t at) { return data.size() >= at + 2 ? data[at] | data[at + 1] << 8 : 0; }

void PutWord(std::vector<std::uint8_t>* data, int value) {
    data->push_back(static_cast<std::uint8_t>(value));
    data->push_back(static_cast<std::uint8_t>(value >> 8));
}

const char* MethodWord(int method) {
    switch (method) {
        case TekmarSimulator::kNetworkError: return "error";
        case TekmarSimulator::kOutdoorTemperature: return "outdoor";
        case TekmarSimulator::kDeviceAttributes: return "attributes";
        case TekmarSimulator::kModeSetting: return "mode";
        case TekmarSimulator::kActiveDemand: return "demand";
        case TekmarSimulator::kCurrentTemperature: return "temperature";
        case TekmarSimulator::kHeatSetpoint: return "heat";
        case TekmarSimulator::kCoolSetpoint: return "cool";
        case TekmarSimulator::kSlabSetpoint: return "slab";
        case TekmarSimulator::kDeviceInventory: return "inventory";
        case TekmarSimulator::kSetbackEnable: return "setback";
        case TekmarSimulator::kDeviceType: return "type";
        default: return nullptr;
    }
}

// A frame's bytes with their stuffing taken out, from its start byte to its end byte; the count
// of bytes the frame took, 0 while its end has not come.
std::size_t Unstuff(const std::string& bytes, std::vector<std::uint8_t>* frame) {
    frame->assign(1, kStart);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == kEnd) {
            frame->push_back(kEnd);
            return i + 1;
        }
        if (byte == kEscape) {
            if (++i >= bytes.size()) return 0;
        }
        frame->push_back(static_cast<std::uint8_t>(bytes[i]));
    }
    return 0;
}

}  // namespace

std::string TekmarSimulator::Frame::Text() const {
    std::string text = type == kUpdate ? "update " : type == kRequest ? "request " : "type " + std::to_string(type) + " ";
    const char* word = MethodWord(method);
    text += word ? word : "method " + std::to_string(method);
    // The blocks with a leading address, and the value methods' single value.
    const bool addressed = method != kNetworkError && method != kOutdoorTemperature && method != kSetbackEnable;
    std::size_t at = 0;
    if (addressed || data.size() == 2) {
        text += " " + std::to_string(Word(data, 0));
        at = 2;
    }
    if (method == kDeviceAttributes || method == kCurrentTemperature) return text + " " + std::to_string(Word(data, 2));
    if (method == kDeviceType) return text + " " + std::to_string(Word(data, 2) | static_cast<std::uint32_t>(Word(data, 4)) << 16);
    for (; at < data.size(); ++at) text += " " + std::to_string(data[at]);
    return text;
}

TekmarSimulator::TekmarSimulator() : m_wire(*this, DeviceWire::Transport::kSerial, 0) {}

TekmarSimulator::Thermostat& TekmarSimulator::AddThermostat(int address) { return m_thermostats[address]; }

TekmarSimulator::Thermostat* TekmarSimulator::ThermostatAt(int address) {
    auto it = m_thermostats.find(address);
    return it == m_thermostats.end() ? nullptr : &it->second;
}

std::vector<std::string> TekmarSimulator::FrameTexts() const {
    std::vector<std::string> texts;
    for (const Frame& frame : m_frames) texts.push_back(frame.Text());
    return texts;
}

std::string TekmarSimulator::Encode(int type, int method, const std::vector<std::uint8_t>& data, int sumOffset) {
    std::vector<std::uint8_t> plain{static_cast<std::uint8_t>(data.size() + 5), kHeader, static_cast<std::uint8_t>(type)};
    PutWord(&plain, method);
    PutWord(&plain, 0);
    plain.insert(plain.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t byte : plain) sum += byte;
    plain.push_back(static_cast<std::uint8_t>(sum + static_cast<unsigned>(sumOffset)));
    std::string wire(1, static_cast<char>(kStart));
    for (std::uint8_t byte : plain) {
        if (byte == kStart || byte == kEnd || byte == kEscape) wire.push_back(static_cast<char>(kEscape));
        wire.push_back(static_cast<char>(byte));
    }
    return wire + static_cast<char>(kEnd);
}

std::string TekmarSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answers;
    for (;;) {
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        std::vector<std::uint8_t> plain;
        const std::size_t taken = Unstuff(m_pending, &plain);
        if (taken == 0) break;
        m_pending.erase(0, taken);
        const std::size_t n = plain.size();
        unsigned sum = 0;
        for (std::size_t i = 1; i + 2 < n; ++i) sum += plain[i];
        if (n < 10 || plain[2] != kHeader || plain[1] != n - 5 || static_cast<std::uint8_t>(sum) != plain[n - 2]) continue;
        Frame frame;
        frame.type = plain[3];
        frame.method = plain[4] | plain[5] << 8 | plain[6] << 16 | plain[7] << 24;
        frame.data.assign(plain.begin() + 8, plain.end() - 2);
        m_frames.push_back(frame);
        answers += Answer(frame);
    }
    return answers;
}

std::string TekmarSimulator::Reply(int type, int method, const std::vector<std::uint8_t>& data) {
    const bool wrongSum = m_nWrongSums > 0;
    if (wrongSum) --m_nWrongSums;
    std::string frame = m_noise + Encode(type, method, data, wrongSum ? 1 : 0);
    m_noise.clear();
    return frame;
}

std::string TekmarSimulator::ThermostatReport(int method, int address, const Thermostat& thermostat) {
    std::vector<std::uint8_t> data;
    PutWord(&data, address);
    switch (method) {
        case kDeviceAttributes: PutWord(&data, thermostat.attributes); break;
        case kModeSetting: data.push_back(static_cast<std::uint8_t>(thermostat.mode)); break;
        case kActiveDemand: data.push_back(static_cast<std::uint8_t>(thermostat.demand)); break;
        case kCurrentTemperature: PutWord(&data, thermostat.roomTemp); break;
        case kHeatSetpoint:
        case kCoolSetpoint:
        case kSlabSetpoint: {
            const int setpoint = method == kHeatSetpoint ? thermostat.heatSetpoint : method == kCoolSetpoint ? thermostat.coolSetpoint : thermostat.slabSetpoint;
            data.push_back(7);
            data.push_back(static_cast<std::uint8_t>(setpoint));
            break;
        }
        case kDeviceType:
            PutWord(&data, static_cast<int>(thermostat.deviceType & 0xFFFF));
            PutWord(&data, static_cast<int>(thermostat.deviceType >> 16));
            break;
        default: return {};
    }
    return Reply(kReport, method, data);
}

std::string TekmarSimulator::ApplyUpdate(const Frame& frame) {
    if (frame.method == kSetbackEnable && frame.data.size() == 1) return Reply(kResponseUpdate, frame.method, frame.data);
    Thermostat* thermostat = ThermostatAt(Word(frame.data, 0));
    if (!thermostat || thermostat->silent) return {};
    if (frame.method == kModeSetting && frame.data.size() == 3) {
        thermostat->mode = frame.data[2];
    } else if ((frame.method == kHeatSetpoint || frame.method == kCoolSetpoint || frame.method == kSlabSetpoint) && frame.data.size() == 4) {
        int& setpoint = frame.method == kHeatSetpoint ? thermostat->heatSetpoint : frame.method == kCoolSetpoint ? thermostat->coolSetpoint : thermostat->slabSetpoint;
        setpoint = frame.data[3];
    } else {
        return {};
    }
    return Reply(kResponseUpdate, frame.method, frame.data);
}

std::string TekmarSimulator::Answer(const Frame& frame) {
    if (frame.type == kUpdate) return ApplyUpdate(frame);
    if (frame.type != kRequest) return {};
    switch (frame.method) {
        case kDeviceInventory: {
            std::string answers;
            std::vector<std::uint8_t> data;
            for (const auto& [address, thermostat] : m_thermostats) {
                data.clear();
                PutWord(&data, address);
                answers += Reply(kResponseRequest, kDeviceInventory, data);
            }
            return answers + Reply(kResponseRequest, kDeviceInventory, {0, 0});
        }
        case kOutdoorTemperature: {
            std::vector<std::uint8_t> data;
            PutWord(&data, m_nOutdoor);
            return Reply(kReport, kOutdoorTemperature, data);
        }
        case kNetworkError: {
            std::vector<std::uint8_t> data;
            PutWord(&data, m_nErrorCode);
            return Reply(kResponseRequest, kNetworkError, data);
        }
        default: {
            const int address = Word(frame.data, 0);
            const Thermostat* thermostat = ThermostatAt(address);
            return thermostat && !thermostat->silent ? ThermostatReport(frame.method, address, *thermostat) : std::string();
        }
    }
}

}  // namespace qmtest
