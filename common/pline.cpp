#include "common/pline.h"

#include <algorithm>

#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace {
constexpr int kPointBytes = 4;
}  // namespace

bool CPLine::AddPoint(std::int16_t x, std::int16_t y) {
    if (m_nCount >= kMaxPoints) return false;
    if (m_nCount + 1 > m_nCapacity) {
        const int capacity = std::min(((m_nCount + 1) / kGrowBy + 1) * kGrowBy, kMaxPoints);
        auto xs = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(capacity));
        auto ys = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(capacity));
        std::copy_n(m_x.get(), m_nCount, xs.get());
        std::copy_n(m_y.get(), m_nCount, ys.get());
        m_x = std::move(xs);
        m_y = std::move(ys);
        m_nCapacity = static_cast<std::uint16_t>(capacity);
    }
    m_x[m_nCount] = x;
    m_y[m_nCount] = y;
    ++m_nCount;
    return true;
}

std::int16_t CPLine::GetX(int index) const {
    if (index < 0 || index >= m_nCount) {
        QMAssert("pline", 278, 1);
        return 0;
    }
    return m_x[static_cast<std::size_t>(index)];
}

std::int16_t CPLine::GetY(int index) const {
    if (index < 0 || index >= m_nCount) {
        QMAssert("pline", 293, 1);
        return 0;
    }
    return m_y[static_cast<std::size_t>(index)];
}

void CPLine::Write(CQMMSG& record) const {
    record.PutInt(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        record.PutShort(m_x[static_cast<std::size_t>(i)]);
        record.PutShort(m_y[static_cast<std::size_t>(i)]);
    }
}

void CPLine::Free() {
    m_x.reset();
    m_y.reset();
    m_nCount = 0;
    m_nCapacity = 0;
}

bool CPLine::Read(CQMMSG& record) {
    Free();
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return false;
    const int bytesLeft = record.DataSize() - record.Position();
    // The count lives in 16 bits and drives the reads: a larger one, or more points than the
    // record holds, is refused before anything is allocated.
    if (count < 0 || count > kMaxPoints || count > bytesLeft / kPointBytes) {
        QMAssert("pline", 331, 1);
        return false;
    }
    const auto n = static_cast<std::size_t>(count);
    m_x = std::make_unique<std::int16_t[]>(n);
    m_y = std::make_unique<std::int16_t[]>(n);
    m_nCount = static_cast<std::uint16_t>(count);
    m_nCapacity = m_nCount;
    for (std::size_t i = 0; i < n; ++i)
        if (!record.GetShort(&m_x[i]) || !record.GetShort(&m_y[i])) return false;
    return true;
}

CPLineSet::~CPLineSet() { CPLineSet::RemoveAll(); }

void CPLineSet::RemoveAll() {
    while (!IsEmpty()) delete static_cast<CPLine*>(RemoveHead());
}

CPLine* CPLineSet::GetLine(int index) {
    CQMPos pos = FindIndex(index);
    if (!pos) {
        QMAssert("pline", 124, 1);
        return nullptr;
    }
    return static_cast<CPLine*>(GetAt(pos));
}

CPLine* CPLineSet::AddLine() {
    auto* line = new CPLine;
    AddTail(line);
    return line;
}

void CPLineSet::Write(CQMMSG& record) {
    record.PutInt(GetCount());
    for (CQMPos pos = GetHeadPosition(); pos;) static_cast<const CPLine*>(GetNext(pos))->Write(record);
}

bool CPLineSet::Read(CQMMSG& record) {
    RemoveAll();
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return false;
    // A line takes at least its count, so a count beyond what the record holds ends at its end.
    for (std::int32_t i = 0; i < count; ++i) {
        CPLine* line = AddLine();
        if (!line->Read(record)) {
            delete static_cast<CPLine*>(RemoveTail());
            return false;
        }
    }
    return true;
}
