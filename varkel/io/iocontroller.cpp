/*
 * Keeps a controller's I/O points and saves them together with its option word and configuration
 * choice. The controller owns the points, so the plain pointers it hands out are valid only while
 * the point stays in the list. ReadData and WriteData must keep the same field order and the same
 * version test.
 */
#include "varkel/io/iocontroller.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"

CIOPoint* CIOController::AddNewIO(const CQMString& name, int deviceId) {
    // NPoints() is taken before the list grows, so the first point gets index 0.
    m_points.push_back(std::make_unique<CIOPoint>(name, deviceId, NPoints()));
    return m_points.back().get();
}

CIOPoint* CIOController::Point(int i) const {
    return i >= 0 && i < NPoints() ? m_points[static_cast<std::size_t>(i)].get() : nullptr;
}

// The first match wins when two points share a device id.
CIOPoint* CIOController::IOByDeviceID(int deviceId) const {
    for (const auto& point : m_points)
        if (point->DeviceID() == deviceId) return point.get();
    return nullptr;
}

void CIOController::SetConfig(CQMMSG* msg) {
    std::int32_t value = 0;
    // Goes through the virtual setter, so an override sees the choice too; a message without an
    // integer changes nothing.
    if (msg && msg->GetInt(&value)) SetConfigDropList(value);
}

// A saved count above what a controller can have is damage, not a list to allocate.
constexpr std::int32_t kMaxPoints = 4096;

int CIOController::ReadData(CQMFile* file, int version) {
    // These start from the present values, so data of version 362, which has neither field, leaves
    // both as they are.
    std::int32_t options = m_nOptionWord, config = m_nConfigValue, count = 0;
    if (!CSystemComponent::ReadData(file, version)) return 0;
    if (version >= kVersionConfig && (!file->ReadInt(options) || !file->ReadInt(config))) return 0;
    if (!file->ReadInt(count) || count < 0 || count > kMaxPoints) return 0;
    m_nOptionWord = options;
    m_nConfigValue = config;
    m_points.clear();
    for (int i = 0; i < count; ++i) {
        // The index i is only a start value: Read replaces it with the saved one.
        auto point = std::make_unique<CIOPoint>(CQMString(), 0, i);
        if (!point->Read(file, version)) return 0;
        m_points.push_back(std::move(point));
    }
    return 1;
}

int CIOController::WriteData(CQMFile* file, int version) {
    if (!CSystemComponent::WriteData(file, version)) return 0;
    if (version >= kVersionConfig && (!file->WriteInt(m_nOptionWord) || !file->WriteInt(m_nConfigValue))) return 0;
    if (!file->WriteInt(NPoints())) return 0;
    for (const auto& point : m_points)
        if (!point->Write(file, version)) return 0;
    return 1;
}
