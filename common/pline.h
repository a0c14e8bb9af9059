#pragma once
#include <cstdint>
#include <memory>

#include "common/qmoblist.h"

class CQMMSG;

// One pen stroke: a growable list of points with 16-bit coordinates.
class CPLine {
public:
    static constexpr int kGrowBy = 64;
    static constexpr int kMaxPoints = 0xFFFF;

    CPLine() = default;
    CPLine(const CPLine&) = delete;
    CPLine& operator=(const CPLine&) = delete;
    virtual ~CPLine() = default;

    // False when the line already holds the most points a count can say.
    bool AddPoint(std::int16_t x, std::int16_t y);
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // 0 for an index the line does not hold.
    std::int16_t GetX(int index) const;
    std::int16_t GetY(int index) const;

    // int32 count, then per point int16 x and int16 y.
    void Write(CQMMSG& record) const;
    // Replaces the points by those of the record; a count that the record cannot hold is refused.
    bool Read(CQMMSG& record);

private:
    void Free();

    std::unique_ptr<std::int16_t[]> m_x;
    std::unique_ptr<std::int16_t[]> m_y;
    std::uint16_t m_nCount = 0;
    std::uint16_t m_nCapacity = 0;
};

// The strokes of a drawing as they travel in records: int32 line count, then each line. Owns its
// lines.
class CPLineSet : public CQMObList {
public:
    CPLineSet() = default;
    ~CPLineSet() override;

    void RemoveAll() override;
    // None for an index the set does not hold.
    CPLine* GetLine(int index);
    CPLine* AddLine();

    void Write(CQMMSG& record);
    // Replaces the lines by those of the record; the lines read whole stay when it ends early.
    bool Read(CQMMSG& record);
};
