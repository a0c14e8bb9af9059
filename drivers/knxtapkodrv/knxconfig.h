#pragma once
#include <string>

#include "common/qmoblist.h"

class CDataPointKNX;
class CQMFile;
class CQMMSG;

// The datapoint table of a KNX lighting device. It may hold several datapoints of one object
// type; lookups give the first. No lock of its own: its owner guards it.
class CKNXConfig {
public:
    static constexpr int kMaxDatapoints = 1024;

    CKNXConfig() = default;
    virtual ~CKNXConfig();
    CKNXConfig(const CKNXConfig&) = delete;
    CKNXConfig& operator=(const CKNXConfig&) = delete;

    // An empty or unparsable address text gives an unconfigured datapoint.
    void Add(int type, const std::string& addressText, int dpt);
    CDataPointKNX* FindByType(int type);
    CDataPointKNX* FindByAddress(int address);
    int Count() { return m_datapoints.GetCount(); }
    void RemoveAll();

    void GetConfig(CQMMSG& msg);
    // Replaces the table with the record's; a count above kMaxDatapoints is reported and leaves it empty.
    void SetConfig(CQMMSG& msg);
    bool WriteData(CQMFile& file, int version);
    // Each record updates the datapoint of its object type; one of a type the table lacks is dropped.
    bool ReadData(CQMFile& file, int version);

private:
    CQMObList m_datapoints;  // of CDataPointKNX*, owned
};
