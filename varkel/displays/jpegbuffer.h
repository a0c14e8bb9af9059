#pragma once
#include <cstdint>
#include <vector>

// One frame of a camera's queue: the JPEG bytes of one picture, the resolution mode of the stream
// it came on (-1: the camera's one stream) and its motion level (-1: none).
class CJPEGBuffer {
public:
    void SetData(const std::uint8_t* bytes, int n, int mode = -1, int motion = -1) {
        m_data.assign(bytes, bytes + n);
        m_nMode = mode;
        m_nMotion = motion;
    }
    const std::uint8_t* Data() const { return m_data.data(); }
    int NBytesData() const { return static_cast<int>(m_data.size()); }
    int Mode() const { return m_nMode; }
    int Motion() const { return m_nMotion; }

private:
    std::vector<std::uint8_t> m_data;
    int m_nMode = -1;
    int m_nMotion = -1;
};
