#include "drivers/korbixdrv/ukoqm.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/qmfile.h"

namespace {

// The version from which saved data hold each later field.
constexpr int kVersionScreenTimeout = 286;
constexpr int kVersionHomeOptions = 301;
constexpr int kVersionHomeOptionsKept = 306;
constexpr int kVersionLightingKeypads = 330;
constexpr int kComponentFlags = 0x04000000;

const char* MessageName(int code) {
    static const char* const kNames[] = {"PTC_DEVICE_CONFIG", "PTC_CMD_ACK",     "PTC_CMD_ERROR_CANT_CONT",
                                         "PTC_MOUSE_DOWN",    "PTC_MOUSE_MOVE",  "PTC_MOUSE_UP",
                                         "PTC_UNIQUE_ID",     "PTC_PARAMETER_VALUE", "PTC_MEMORY_DUMP"};
    return code >= 0 && code < static_cast<int>(std::size(kNames)) ? kNames[code] : "?";
}

bool ReadInts(CQMFile* file, std::initializer_list<int*> values) {
    for (int* value : values) {
        std::int32_t read = 0;
        if (!file->ReadInt(read)) return false;
        *value = read;
    }
    return true;
}

}  // namespace

CUKOQM::CUKOQM(CSystemComponentDef* def) : CSystemComponent(def), CTraceProducer(CQMString("RV5")) {
    SetComponentFlags(kComponentFlags);
}

void CUKOQM::SetIdentity(const std::uint8_t* identity) { std::memcpy(m_identity, identity, kIdentityBytes); }

void CUKOQM::UpdateTraceName() {
    char name[16];
    std::snprintf(name, sizeof name, "RV5:%d", DeviceNetID());
    SetProducerName(CQMString(name));
}

int CUKOQM::ProcessMessage(const std::uint8_t* bytes, int length) {
    if (length >= 2) Trace("MSG: %s", MessageName(bytes[1]));
    return 1;
}

void CUKOQM::Configure(int width, int height, int configuration) {
    m_nWidth = width;
    m_nHeight = height;
    m_nConfiguration = configuration;
    m_bConfigured = true;
    Trace("Configure: %d x %d, configuration %d", width, height, configuration);
}

int CUKOQM::ReadData(CQMFile* file, int version) {
    if (!file || !ReadClientData(file, version) || !CSystemComponent::ReadData(file, version)) return 0;
    if (!ReadInts(file, {&m_nPartitionID, &m_nZoneID, &m_nLightingKeypads[0]})) return 0;
    if (version >= kVersionLightingKeypads && !ReadInts(file, {&m_nLightingKeypads[1], &m_nLightingKeypads[2]})) return 0;
    if (!ReadInts(file, {&m_nHVACID})) return 0;
    if (version >= kVersionHomeOptions && !ReadInts(file, {&m_nHomeOptions})) return 0;
    if (version < kVersionHomeOptionsKept) m_nHomeOptions = kDefaultHomeOptions;
    if (version >= kVersionScreenTimeout &&
        (!ReadInts(file, {&m_nScreenTimeoutMs}) || !file->ReadBytes(m_identity, kIdentityBytes)))
        return 0;
    UpdateTraceName();
    return 1;
}

int CUKOQM::WriteData(CQMFile* file, int version) {
    if (!file || !WriteClientData(file, version) || !CSystemComponent::WriteData(file, version)) return 0;
    for (int value : {m_nPartitionID, m_nZoneID, m_nLightingKeypads[0], m_nLightingKeypads[1], m_nLightingKeypads[2], m_nHVACID,
                      m_nHomeOptions, m_nScreenTimeoutMs})
        if (!file->WriteInt(value)) return 0;
    return file->WriteBytes(m_identity, kIdentityBytes);
}
