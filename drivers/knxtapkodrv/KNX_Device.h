#pragma once
#include <string>

#include "common/qmoblist.h"
#include "varkel/runtime/qmcritical.h"

class CDataPointKNX;
class CKNX_TapkoCOM_Command_Indication;

// The mix-in of every KNX component: its datapoints, at most one per object type, under a lock of
// its own. The interface hands it the values it read and the telegrams it saw on the bus.
class CDeviceKNX {
public:
    CDeviceKNX() = default;
    virtual ~CDeviceKNX();
    CDeviceKNX(const CDeviceKNX&) = delete;
    CDeviceKNX& operator=(const CDeviceKNX&) = delete;

    // The answer to a read of the address: its value text and length class.
    virtual void OnValue(const std::string& addressText, const std::string& valueText, int lengthClass) = 0;
    // A "tdi" or "tei" line seen on the bus.
    virtual void OnIndication(const CKNX_TapkoCOM_Command_Indication& indication) = 0;

    void Lock(int line);
    void Unlock();

    CDataPointKNX* FindByType(int type);
    // The first datapoint of the address text's group address; null for an unparsable text.
    CDataPointKNX* FindByAddress(const std::string& addressText);
    bool HasAddress(const std::string& addressText) { return FindByAddress(addressText) != nullptr; }
    // Iteration; the caller holds the lock.
    CDataPointKNX* First();
    CDataPointKNX* Next();
    // Appends unless a datapoint of the type exists; false then.
    bool AddDatapoint(int type, int address, int dpt);
    bool AddDatapointCopy(const CDataPointKNX& datapoint);
    bool AddUnconfigured(int type) { return AddDatapoint(type, -1, -1); }
    void RemoveAll();

private:
    CDataPointKNX* FindByTypeLocked(int type);

    CQMCritical m_lock;
    CQMObList m_datapoints;  // of CDataPointKNX*, owned
    CQMPos m_cursor = nullptr;
};
