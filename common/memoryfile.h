#pragma once
#include <cstdint>
#include <vector>

#include "common/qmfile.h"

// The file interface over a growing heap block: writes append, reads advance through it.
class CMemoryFile : public CQMFile {
public:
    static constexpr int kMinCapacity = 1024;

    explicit CMemoryFile(int capacity = 0, int growthStep = 1024);

    int GetLength() override { return m_nLength; }
    int Read(void* bytes, int count) override;
    int IsOpen() override { return 1; }
    int Write(const void* bytes, int count) override;

    const std::uint8_t* GetData() const { return m_block.data(); }

private:
    std::vector<std::uint8_t> m_block;
    int m_nLength = 0;
    int m_nReadPosition = 0;
    int m_nGrowthStep;
};
