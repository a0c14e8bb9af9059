#pragma once

class CSecPartition;

// The core's security service as screens reach it: the partitions of every security system.
class CSecurityServer {
public:
    // The partition of that id in any security system of the house, or null.
    static CSecPartition* PartitionByID(int id);
};
