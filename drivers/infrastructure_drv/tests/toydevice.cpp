#include "toydevice.h"

#include <cstdio>

std::string ToyDevice::Answer(const std::string& line) {
    int address = 0, value = 0;
    if (line == "SCAN") return scanFails ? ">SCAN ERR\r" : ">SCAN OK\r";
    if (std::sscanf(line.c_str(), "SET %d,%d", &address, &value) == 2) {
        m_values[address] = value;
        return ">OK " + std::to_string(address) + "\r";
    }
    if (std::sscanf(line.c_str(), "GET %d", &address) == 1) {
        auto known = m_values.find(address);
        return ">VAL " + std::to_string(address) + "," +
               std::to_string(known == m_values.end() ? address * 10 : known->second) + "\r";
    }
    return {};
}
