/*
 * Carries one datapoint's four integers between memory, configuration messages and versioned
 * files, and holds the list helpers its owners share. The constructor, Assign, Get and Read pass
 * their values through Keep, which applies the range checks, so outside data cannot leave an
 * out-of-range object type or DPT index behind. Put and Get must agree on field order, as must
 * Write and Read for each version, since the records carry no field tags.
 */
#include "drivers/knxtapkodrv/datapointknx.h"

#include <cstdint>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "drivers/knxtapkodrv/KNX_Protocol.h"

CDataPointKNX::CDataPointKNX(int type, int address, int dpt, int extra) { Keep(type, address, dpt, extra); }

void CDataPointKNX::Keep(int type, int address, int dpt, int extra) {
    // The upper bound is exclusive: a type equal to kKNXObjectTypes already becomes -1. The
    // address and the extra value are kept as given.
    m_nObjectType = type >= 0 && type < kKNXObjectTypes ? type : -1;
    m_nAddress = address;
    SetDptIndex(dpt);
    m_nExtra = extra;
}

void CDataPointKNX::SetDptIndex(int dpt) { m_nDpt = dpt >= 0 && dpt < kKNXDptIndexes ? dpt : -1; }

CDataPointKNX& CDataPointKNX::Assign(const CDataPointKNX& other) {
    if (this != &other) Keep(other.m_nObjectType, other.m_nAddress, other.m_nDpt, other.m_nExtra);
    return *this;
}

void CDataPointKNX::Put(CQMMSG& msg) const {
    msg.PutInt(m_nObjectType);
    msg.PutInt(m_nAddress);
    msg.PutInt(m_nDpt);
    msg.PutInt(m_nExtra);
}

void CDataPointKNX::Get(CQMMSG& msg) {
    // These defaults stand for whatever a short message lacks. Get returns nothing, so a caller
    // that must notice the shortage asks the message, as CKNXConfig::SetConfig does.
    std::int32_t type = -1, address = -1, dpt = -1, extra = 0;
    msg.GetInt(&type);
    msg.GetInt(&address);
    msg.GetInt(&dpt);
    msg.GetInt(&extra);
    Keep(type, address, dpt, extra);
}

bool CDataPointKNX::Write(CQMFile& file, int version) const {
    if (version < kVersionIntAddress)
        return file.WriteInt(m_nObjectType) && file.WriteString(CQMString()) &&
               file.WriteWORD(static_cast<std::uint16_t>(m_nAddress)) && file.WriteInt(m_nDpt);
    return file.WriteInt(m_nObjectType) && file.WriteInt(m_nAddress) && file.WriteInt(m_nDpt) && file.WriteInt(m_nExtra);
}

bool CDataPointKNX::Read(CQMFile& file, int version) {
    std::int32_t type = -1, address = -1, dpt = -1, extra = 0;
    // Each field is read only while the ones before it were there; the rest keep their defaults.
    bool ok = file.ReadInt(type) != 0;
    if (version < kVersionIntAddress) {
        CQMString name;
        std::uint16_t word = 0;
        // The name is read only to step over it; without that the address would be taken from the
        // wrong bytes.
        ok = ok && file.ReadString(name) && file.ReadWORD(word);
        if (ok) address = word;
    } else {
        ok = ok && file.ReadInt(address);
    }
    ok = ok && file.ReadInt(dpt);
    if (ok && version >= kVersionIntAddress) ok = file.ReadInt(extra) != 0;
    // Runs even after a failed read, so a caller can still use the fields that arrived before the
    // cut.
    Keep(type, address, dpt, extra);
    return ok;
}

CDataPointKNX* FirstDatapoint(CQMObList& list, const std::function<bool(const CDataPointKNX&)>& match) {
    for (CQMPos pos = list.GetHeadPosition(); pos;)
        if (auto* dp = static_cast<CDataPointKNX*>(list.GetNext(pos)); match(*dp)) return dp;
    return nullptr;
}

void DeleteDatapoints(CQMObList& list) {
    while (!list.IsEmpty()) delete static_cast<CDataPointKNX*>(list.RemoveHead());
}
