/*
 * Keeps a device's datapoints in one owned list and moves the whole table through messages and
 * files, each time as a count followed by that many records. The two ways in differ: SetConfig
 * empties the list and builds it anew, while ReadData keeps the datapoints and copies matching
 * records into them. A table must therefore be filled with Add before ReadData, or the records
 * find nothing to update.
 */
#include "drivers/knxtapkodrv/knxconfig.h"

#include <cstdint>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "knxconfig";
constexpr int kTooManyLine = 74;
}  // namespace

CKNXConfig::~CKNXConfig() { RemoveAll(); }

void CKNXConfig::Add(int type, const std::string& addressText, int dpt) {
    // Appending keeps the order of adding, and that order decides which of several datapoints of
    // one type a lookup returns.
    m_datapoints.AddTail(new CDataPointKNX(type, GroupAddressFromText(addressText), dpt));
}

CDataPointKNX* CKNXConfig::FindByType(int type) {
    return FirstDatapoint(m_datapoints, [&](const CDataPointKNX& dp) { return dp.ObjectType() == type; });
}

CDataPointKNX* CKNXConfig::FindByAddress(int address) {
    return FirstDatapoint(m_datapoints, [&](const CDataPointKNX& dp) { return dp.GroupAddress() == address; });
}

void CKNXConfig::RemoveAll() { DeleteDatapoints(m_datapoints); }

void CKNXConfig::GetConfig(CQMMSG& msg) {
    msg.PutInt(m_datapoints.GetCount());
    for (CQMPos pos = m_datapoints.GetHeadPosition(); pos;) static_cast<CDataPointKNX*>(m_datapoints.GetNext(pos))->Put(msg);
}

void CKNXConfig::SetConfig(CQMMSG& msg) {
    RemoveAll();
    std::int32_t count = 0;
    // The old table is already gone here, so a missing, zero or negative count leaves it empty.
    if (!msg.GetInt(&count) || count <= 0) return;
    if (count > kMaxDatapoints) {
        AssertWrap(kSource, kTooManyLine);
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto* dp = new CDataPointKNX;
        dp->Get(msg);
        // Added before the error check, so a record cut short stays in the table with the fields
        // it had.
        m_datapoints.AddTail(dp);
        if (msg.Error()) break;  // the record is shorter than its count
    }
}

bool CKNXConfig::WriteData(CQMFile& file, int version) {
    if (!file.WriteInt(m_datapoints.GetCount())) return false;
    for (CQMPos pos = m_datapoints.GetHeadPosition(); pos;)
        if (!static_cast<CDataPointKNX*>(m_datapoints.GetNext(pos))->Write(file, version)) return false;
    return true;
}

// Fails only when the count itself is missing; a table that ends early still counts as read.
bool CKNXConfig::ReadData(CQMFile& file, int version) {
    std::int32_t count = 0;
    if (!file.ReadInt(count)) return false;
    for (int i = 0; i < count; ++i) {
        CDataPointKNX record;
        const bool whole = record.Read(file, version);
        // Type -1 is excluded because it would match a datapoint that has no valid type itself.
        // Assigning in place keeps the datapoint's position in the list and pointers to it valid.
        if (CDataPointKNX* existing = FindByType(record.ObjectType()); existing && record.ObjectType() != -1) existing->Assign(record);
        // A count beyond the records there ends with the file.
        if (!whole) break;
    }
    return true;
}
