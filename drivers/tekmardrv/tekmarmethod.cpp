#include "drivers/tekmardrv/tekmarmethod.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

int BlockLength(int length) { return length > 0 && length <= CTekmarMethod::kMaxData ? length : 0; }

template <typename Method>
std::unique_ptr<CTekmarMethod> Make(const std::uint8_t* data, int length) {
    return std::make_unique<Method>(data, length);
}

struct Receivable {
    int number;
    std::unique_ptr<CTekmarMethod> (*make)(const std::uint8_t*, int);
};

template <typename... Methods>
constexpr auto Table() {
    return std::array<Receivable, sizeof...(Methods)>{Receivable{Methods::kNumber, &Make<Methods>}...};
}

constexpr auto kMethods =
    Table<CTekmarMethod_NullMethod, CTekmarMethod_NetworkError, CTekmarMethod_ReportingEnable, CTekmarMethod_OutdoorTemperature,
          CTekmarMethod_DeviceAttributes, CTekmarMethod_ModeSetting, CTekmarMethod_ActiveDemand, CTekmarMethod_CurrentTemperature,
          CTekmarMethod_HeatSetpoint, CTekmarMethod_CoolSetpoint, CTekmarMethod_SlabSetpoint, CTekmarMethod_FanPercent,
          CTekmarMethod_TakingAddress, CTekmarMethod_DeviceInventory, CTekmarMethod_SetbackEnable, CTekmarMethod_SetbackState,
          CTekmarMethod_SetbackEvents, CTekmarMethod_FirmwareRevision, CTekmarMethod_ProtocolVersion, CTekmarMethod_DeviceType,
          CTekmarMethod_DeviceVersion, CTekmarMethod_DateTime>();

}  // namespace

CTekmarMethod::CTekmarMethod(int number, int length, int address)
    : m_nNumber(number), m_nLength(BlockLength(length)), m_pData(std::make_unique<std::uint8_t[]>(m_nLength + 1)), m_nAddress(address) {}

CTekmarMethod::CTekmarMethod(int number, int length, const std::uint8_t* data, int given) : CTekmarMethod(number, length, 0) {
    if (given != m_nLength || (given > 0 && !data)) throw std::invalid_argument("wrong data length");
    std::copy(data, data + given, m_pData.get());
}

CTekmarMethod::CTekmarMethod(const CTekmarMethod& other) : CTekmarMethod(other.m_nNumber, other.m_nLength, other.m_nAddress) {
    std::copy(other.m_pData.get(), other.m_pData.get() + m_nLength, m_pData.get());
}

CTekmarMethod::~CTekmarMethod() = default;

std::uint32_t CTekmarMethod::Long(int at) const {
    return static_cast<std::uint32_t>(Word(at)) | static_cast<std::uint32_t>(Word(at + 2)) << 16;
}

void CTekmarMethod::PutWord(int at, int value) {
    PutByte(at, value & 0xFF);
    PutByte(at + 1, (value >> 8) & 0xFF);
}

void CTekmarMethod::PutLong(int at, std::uint32_t value) {
    PutWord(at, static_cast<int>(value & 0xFFFF));
    PutWord(at + 2, static_cast<int>(value >> 16));
}

std::unique_ptr<CTekmarMethod> CTekmarMethod::FromBlock(int number, const std::uint8_t* data, int length) {
    for (const Receivable& method : kMethods)
        if (method.number == number) return method.make(data, length);
    return nullptr;
}
