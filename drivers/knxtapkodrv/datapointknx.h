#pragma once
#include <functional>

class CQMFile;
class CQMMSG;
class CQMObList;

// One KNX function of a component: which function it serves (object type), the group address it
// reaches it by and the datapoint type of its values. Two datapoints are the same when their
// group addresses are.
class CDataPointKNX {
public:
    CDataPointKNX() = default;
    // Fields out of range become -1.
    CDataPointKNX(int type, int address, int dpt, int extra = 0);
    virtual ~CDataPointKNX() = default;
    CDataPointKNX(const CDataPointKNX&) = default;
    virtual CDataPointKNX& Assign(const CDataPointKNX& other);
    CDataPointKNX& operator=(const CDataPointKNX& other) { return Assign(other); }
    virtual bool IsSame(const CDataPointKNX& other) const { return m_nAddress == other.m_nAddress; }
    virtual bool IsDifferent(const CDataPointKNX& other) const { return !IsSame(other); }

    // The four ints of a configuration record, in order; a short record leaves the rest at -1.
    void Put(CQMMSG& msg) const;
    void Get(CQMMSG& msg);
    // The record Read takes for the version: before kVersionIntAddress a name, a 16-bit address
    // and no extra value.
    bool Write(CQMFile& file, int version) const;
    // A file record of the version; fields a short record lacks are -1 (extra value 0). False
    // when the record was cut short.
    bool Read(CQMFile& file, int version);

    int ObjectType() const { return m_nObjectType; }
    int GroupAddress() const { return m_nAddress; }
    void SetGroupAddress(int address) { m_nAddress = address; }
    int DptIndex() const { return m_nDpt; }
    void SetDptIndex(int dpt);
    int ExtraValue() const { return m_nExtra; }
    void SetExtraValue(int extra) { m_nExtra = extra; }

    // The file version from which records carry a 32-bit address and the extra value.
    static constexpr int kVersionIntAddress = 358;

private:
    void Keep(int type, int address, int dpt, int extra);

    int m_nObjectType = -1;
    int m_nAddress = -1;
    int m_nDpt = -1;
    int m_nExtra = 0;
};

// For the owners of CDataPointKNX lists: the first datapoint that matches, or null; and deleting them all.
CDataPointKNX* FirstDatapoint(CQMObList& list, const std::function<bool(const CDataPointKNX&)>& match);
void DeleteDatapoints(CQMObList& list);
