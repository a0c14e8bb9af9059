#pragma once
#include <cstdint>
#include <vector>

// One frame of a camera's queue: the JPEG bytes of one picture.
class CJPEGBuffer {
public:
    void SetData(const std::uint8_t* bytes, int n) { m_data.assign(bytes, bytes + n); }
    const std::uint8_t* Data() const { return m_data.data(); }
    int NBytesData() const { return static_cast<int>(m_data.size()); }

private:
    std::vector<std::uint8_t> m_data;
};
