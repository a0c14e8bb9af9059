#include "brevant/ui/navgeo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "brevant/core/isqrt.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"

CNavEaseProfile::CNavEaseProfile(std::uint32_t distance, std::uint32_t duration) : m_dwDistance(distance) {
    if (distance != 0 && duration / distance > 100) m_dwJ = m_dwK = 10;
    if (duration > 250) m_dwJ = 10;
    m_dwDs = distance * m_dwK;
    m_dwTs = duration / m_dwJ;
    const std::uint64_t ts = std::max<std::uint32_t>(m_dwTs, 1);
    m_dwA = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_dwDs) * 200000 / (ts * ts));
    m_timer.Start();
}

std::uint32_t CNavEaseProfile::GetOffset() const {
    const std::uint32_t t = m_timer.ElapsedMs() / m_dwJ;
    if (t >= m_dwTs) return m_dwDistance;
    const std::int64_t left = m_dwTs - t;
    std::int64_t p = static_cast<std::int64_t>(m_dwDs) - static_cast<std::int64_t>(m_dwA) * left * left / 200000;
    if (p < 0) QMAssert("navgeo", __LINE__, 1);
    p = std::clamp<std::int64_t>(p, 0, m_dwDs);
    return static_cast<std::uint32_t>(p / m_dwK);
}

std::uint32_t CNavEaseProfile::GetSpeed() const {
    const std::uint32_t t = m_timer.ElapsedMs() / m_dwJ;
    if (t >= m_dwTs) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_dwTs - t) * m_dwA / 100);
}

CNavEased::CNavEased(int from, int to, std::uint32_t duration)
    : m_nFrom(from),
      m_nTo(to),
      m_nCurrent(from),
      m_nDistance(std::abs(to - from)),
      m_pProfile(std::make_unique<CNavEaseProfile>(m_nDistance, duration)),
      m_dwRestTick(platform::TickCount()) {
    m_changeTimer.Start();
}

int CNavEased::GetOffset() const { return m_pProfile ? static_cast<int>(m_pProfile->GetOffset()) : 0; }

bool CNavEased::Take(int next, int* value) {
    if (next == m_nCurrent) return false;
    m_changeTimer.Start();
    m_nCurrent = next;
    *value = next;
    return true;
}

bool CNavEased::Step(int* value) {
    const int offset = GetOffset();
    return Take(m_nTo > m_nFrom ? m_nFrom + offset : m_nFrom - offset, value);
}

bool CNavEased::StepDelta(int* value, int* change) {
    const int previous = m_nCurrent;
    if (!CNavEased::Step(value)) return false;
    *change = m_nCurrent - previous;
    if (m_nCurrent == m_nTo) m_dwRestTick = platform::TickCount();
    return true;
}

bool CNavEased::StepWithChange(int* value, int* change) {
    const int previous = m_nCurrent;
    int next = m_nCurrent;
    if (!Step(&next)) return false;
    *value = next;
    *change = next - previous;
    return true;
}

bool CNavEased::IsDoneFor(std::uint32_t ms) const { return m_nCurrent == m_nTo && TicksSince(m_dwRestTick) >= ms; }

void CNavEased::Restart() {
    if (m_pProfile) m_pProfile->Timer().Start();
}

int CNavEased::GetDuration() const { return m_pProfile ? static_cast<int>(m_pProfile->ScaledDuration()) : 0; }

int CNavEased::MicrosSinceChange() const { return static_cast<int>(m_changeTimer.ElapsedUs()); }

void CNavEased::SetElapsed(int n) {
    if (!m_pProfile) return;
    m_pProfile->Timer().Start();
    m_pProfile->Timer().microseconds = static_cast<std::uint32_t>(n);
}

int CNavEased::GetSpeed() const {
    const int speed = m_pProfile ? static_cast<int>(m_pProfile->GetSpeed()) : 0;
    return m_nTo < m_nFrom ? -speed : speed;
}

int CNavTrapezoid::AccelDistance(int a, int t) {
    const std::int64_t square = static_cast<std::int64_t>(t) * t;
    return static_cast<int>(t <= 100 ? square * a / 2000000 : square / 1000 * a / 2000);
}

int CNavTrapezoid::DistanceAt(int e, int length) const {
    if (e <= ta) return static_cast<int>(static_cast<std::int64_t>(a) * e * e / 2000000);
    if (e <= ta + tc)
        return static_cast<int>(static_cast<std::int64_t>(e - ta) * v / 1000 +
                                static_cast<std::int64_t>(ta) * ta * a / 2000000);
    const std::int64_t r = Duration() - std::min(e, Duration());
    return static_cast<int>(length - a * r * r / 2000000);
}

namespace {

// Acceleration and cruise times of a trapezoid over length units, when the top speed is reached
// after at most half of it; otherwise the move peaks early without cruising.
CNavTrapezoid MakeTrapezoid(int a, int v, int length, std::int64_t fullSpanScale) {
    CNavTrapezoid t;
    t.a = a;
    t.v = v;
    if (a <= 0 || v <= 0) return t;  // no motion to run: done at the first step
    const int accelTime = static_cast<int>(static_cast<std::int64_t>(v) * 1000 / a);
    const int accelDistance = CNavTrapezoid::AccelDistance(a, accelTime);
    if (static_cast<std::int64_t>(accelDistance) * 2 <= length) {
        t.ta = accelTime;
        t.tc = static_cast<int>((static_cast<std::int64_t>(length) - 2 * accelDistance) * 1000 / v);
    } else {
        t.ta = ISqrt(static_cast<int>(std::min<std::int64_t>(fullSpanScale / a, INT_MAX)));
    }
    return t;
}

}  // namespace

CNavAccelMove::CNavAccelMove(int from, int to, int acceleration, int maxSpeed, std::uint32_t delay)
    : m_dwDelay(delay), m_bDelayPending(delay > 0) {
    m_nFrom = from;
    m_nTo = to;
    m_nCurrent = from;
    m_nDistance = std::abs(to - from);
    m_trapezoid = MakeTrapezoid(acceleration, maxSpeed, m_nDistance, static_cast<std::int64_t>(m_nDistance) * 1000000);
    m_changeTimer.Start();
}

bool CNavAccelMove::Step(int* value) {
    if (m_bRestartPending) {
        m_motionTimer.Start();
        m_bRestartPending = false;
    }
    if (m_bDelayPending) {
        if (m_motionTimer.ElapsedMs() < m_dwDelay) return false;
        m_bDelayPending = false;
        m_motionTimer.Start();
    }
    const std::uint32_t e = m_motionTimer.ElapsedMs();
    if (e < m_dwLastElapsed) QMAssert("navgeo", __LINE__, 1);
    m_dwLastElapsed = e;
    int distance = m_nDistance;
    if (m_trapezoid.a > 0 && m_trapezoid.v > 0)
        distance = std::clamp(m_trapezoid.DistanceAt(static_cast<int>(e) + m_nLeadMs, m_nDistance + m_nLead) - m_nLead,
                              0, m_nDistance);
    return Take(m_nTo > m_nFrom ? m_nFrom + distance : m_nFrom - distance, value);
}

bool CNavAccelMove::StepDelta(int* value, int* change) { return StepWithChange(value, change); }

void CNavAccelMove::Restart() {
    m_motionTimer.Start();
    m_dwLastElapsed = 0;
    m_nCurrent = m_nFrom;
}

int CNavAccelMove::MicrosSinceChange() const { return static_cast<int>(m_changeTimer.ElapsedUs()); }

void CNavAccelMove::SetElapsed(int n) {
    m_motionTimer.Start();
    m_motionTimer.base = n;
}

void CNavAccelMove::SetStartSpeed(int speed) {
    const int toward = m_nTo >= m_nFrom ? speed : -speed;
    const int a = m_trapezoid.a, v = m_trapezoid.v;
    if (toward <= 0 || a <= 0 || v <= 0 || m_nDistance == 0) return;
    const int rise = static_cast<int>(static_cast<std::int64_t>(std::min(toward, v)) * 1000 / a);
    // The longer move whose rise up to that speed lies before the start.
    const int lead = CNavTrapezoid::AccelDistance(a, rise);
    const std::int64_t length = static_cast<std::int64_t>(m_nDistance) + lead;
    if (length > INT_MAX / 2) return;
    m_trapezoid = MakeTrapezoid(a, v, static_cast<int>(length), length * 1000000);
    m_nLeadMs = std::min(rise, m_trapezoid.ta);
    m_nLead = m_trapezoid.DistanceAt(m_nLeadMs, static_cast<int>(length));
}

// The speed of the trapezoid now: rising, cruising, falling, then 0.
int CNavAccelMove::GetSpeed() const {
    const int e = static_cast<int>(m_motionTimer.ElapsedMs()) + m_nLeadMs;
    const CNavTrapezoid& t = m_trapezoid;
    int speed = 0;
    if (e <= t.ta)
        speed = static_cast<int>(static_cast<std::int64_t>(t.a) * e / 1000);
    else if (e <= t.ta + t.tc)
        speed = t.v;
    else if (e < t.Duration())
        speed = static_cast<int>(static_cast<std::int64_t>(t.a) * (t.Duration() - e) / 1000);
    return m_nTo < m_nFrom ? -speed : speed;
}

CNavScaledMove::CNavScaledMove(int from, int to, int acceleration, int speed) {
    m_nFrom = from;
    m_nTo = to;
    m_nCurrent = from;
    m_nDistance = std::abs(to - from);
    m_trapezoid = MakeTrapezoid(acceleration, speed, 1000, 1000000000);
    m_changeTimer.Start();
}

bool CNavScaledMove::Step(int* value) {
    if (m_bRestartPending) {
        m_motionTimer.Start();
        m_bRestartPending = false;
    }
    const std::uint32_t e = m_motionTimer.ElapsedMs();
    int progress = 1000;
    if (m_trapezoid.a > 0 && m_trapezoid.v > 0) progress = m_trapezoid.DistanceAt(static_cast<int>(e), 1000);
    return Take(m_nFrom + static_cast<int>(static_cast<std::int64_t>(m_nTo - m_nFrom) * progress / 1000), value);
}

bool CNavScaledMove::StepDelta(int* value, int* change) { return StepWithChange(value, change); }

void CNavScaledMove::Restart() {
    m_motionTimer.Start();
    m_nCurrent = m_nFrom;
}

CNavRectMove::CNavRectMove(const CQMRect& from, const CQMRect& to, std::uint32_t duration)
    : m_from(from), m_to(to), m_pProfile(std::make_unique<CNavEaseProfile>(kEnd, duration)) {
    if (from == to) m_nPosition = kEnd;
}

namespace {

int Between(int start, int end, int position, int scale) {
    return start + static_cast<int>(static_cast<std::int64_t>(end - start) * position / scale);
}

}  // namespace

bool CNavRectMove::Step(CQMRect* inOut) {
    if (m_bRestartPending) {
        m_pProfile->Timer().Start();
        m_bRestartPending = false;
    }
    const int pos = static_cast<int>(m_pProfile->GetOffset());
    const CQMRect next(Between(m_from.x, m_to.x, pos, kEnd), Between(m_from.y, m_to.y, pos, kEnd),
                       Between(m_from.width, m_to.width, pos, kEnd), Between(m_from.height, m_to.height, pos, kEnd));
    if (next.width >= kEnd || next.height >= kEnd) QMAssert("navgeo", __LINE__, 1);
    if (next == *inOut) return false;
    *inOut = next;
    m_nPosition = pos;
    return true;
}

void CRectTween::SetFrom(const CQMRect& r) {
    m_from = r;
    m_current = r;
}

bool CRectTween::Interpolate(int value, int low, int high, CQMRect* out, int* dx, int* dy) {
    // An empty range has nothing to travel: the tween is at its end.
    const int span = high - low;
    const int at = span == 0 ? 1 : value - low;
    const int scale = span == 0 ? 1 : span;
    const CQMRect next(Between(m_from.x, m_to.x, at, scale), Between(m_from.y, m_to.y, at, scale),
                       Between(m_from.width, m_to.width, at, scale), Between(m_from.height, m_to.height, at, scale));
    if (next == m_current) return false;
    *out = next;
    if (dx) *dx = next.x - m_current.x;
    if (dy) *dy = next.y - m_current.y;
    m_current = next;
    return true;
}

CNavVelocityTracker::~CNavVelocityTracker() { Clear(); }

void CNavVelocityTracker::AddSample(int value, const std::uint32_t* startTick) {
    m_samples.AddTail(new Sample{value, static_cast<int>(TicksSince(*startTick))});
    while (m_samples.GetCount() > kMaxSamples) delete static_cast<Sample*>(m_samples.RemoveHead());
}

int CNavVelocityTracker::GetVelocity(int current, const std::uint32_t* startTick) {
    const int e = static_cast<int>(TicksSince(*startTick));
    int v = 0;
    while (!m_samples.IsEmpty()) {
        std::unique_ptr<Sample> sample(static_cast<Sample*>(m_samples.RemoveTail()));
        const int age = e - sample->time;
        if (age > static_cast<int>(kWindowMs)) break;
        if (age < 1) continue;
        const int w = static_cast<int>(static_cast<std::int64_t>(current - sample->value) * 1000 / age);
        if (v != 0 && !(v > 0 && w > 0) && !(v < 0 && w < 0)) break;
        v = w;
    }
    return v;
}

void CNavVelocityTracker::Clear() {
    while (!m_samples.IsEmpty()) delete static_cast<Sample*>(m_samples.RemoveHead());
}

void CNavVelocityTracker::Reset() {
    Clear();
    m_samples.AddTail(new Sample{0, 0});
}
