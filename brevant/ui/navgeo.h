#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/perftimer.h"
#include "common/qmrect.h"
#include "common/qmoblist.h"

// The motions every animated value is stepped from. The owner asks a motion for the value of the
// present moment; Step answers true, and writes the value, only when it differs from the last one.
// A motion never draws and only reads clocks. A zero duration, acceleration or speed makes a
// motion that is done at once.

// A straight line from one value to another over a duration, on the tick count; the clock starts
// at the first step.
class CNavLinear {
public:
    CNavLinear(int from, int to, std::uint32_t duration);
    virtual ~CNavLinear() = default;

    virtual void Restart();
    virtual bool Step(int* value);
    virtual bool IsDone() const { return m_nCurrent == m_nTo; }
    int GetTarget() const { return m_nTo; }

protected:
    // The value e ms into the line.
    int ValueAt(std::uint32_t e) const;
    // Steps 2-4 of a step: the value since start, reported when it changed.
    bool StepFrom(std::uint32_t start, int* value);

    int m_nFrom;
    int m_nTo;
    std::uint32_t m_dwDuration;
    std::uint32_t m_dwStart = 0;
    int m_nCurrent;
    bool m_bRestartPending = true;
};

// The same line after a delay during which nothing changes.
class CNavDelayedLinear : public CNavLinear {
public:
    CNavDelayedLinear(int from, int to, std::uint32_t delay, std::uint32_t duration);

    void Restart() override;
    bool Step(int* value) override;

private:
    bool m_bDelayRestartPending = true;
    bool m_bStarted = false;
    std::uint32_t m_dwDelay;
    std::uint32_t m_dwMotionStart;
    std::uint32_t m_dwDelayStart;
};

// The quadratic ease-out D x (1 - (1 - t/T)^2): full speed at the start, none at the end. Short
// moves over long times count in tenths (k), long durations in 10 ms steps (j).
class CNavEaseProfile {
public:
    CNavEaseProfile(std::uint32_t distance, std::uint32_t duration);

    std::uint32_t GetOffset() const;
    std::uint32_t GetSpeed() const;
    std::uint32_t ScaledDuration() const { return m_dwTs; }
    CPerfTimer& Timer() { return m_timer; }

private:
    CPerfTimer m_timer;
    std::uint32_t m_dwDistance;
    std::uint32_t m_dwDs;
    std::uint32_t m_dwTs;
    std::uint32_t m_dwA;
    std::uint32_t m_dwJ = 1;
    std::uint32_t m_dwK = 1;
};

// A decelerating move on the performance counter that arrives exactly when its duration has passed.
class CNavEased {
public:
    CNavEased(int from, int to, std::uint32_t duration);
    virtual ~CNavEased() = default;

    virtual int GetOffset() const;
    virtual bool StepDelta(int* value, int* change);
    virtual bool Step(int* value);
    virtual bool IsDone() const { return m_nCurrent == m_nTo; }
    virtual bool IsDoneFor(std::uint32_t ms) const;
    virtual void Restart();
    virtual int GetDuration() const;
    virtual int GetFrom() const { return m_nFrom; }
    virtual int GetTo() const { return m_nTo; }
    virtual int MicrosSinceChange() const;
    virtual void SetElapsed(int n);
    virtual int GetSpeed() const;

protected:
    CNavEased() = default;
    // Takes a new value: false when it is the current one.
    bool Take(int next, int* value);
    // The derived moves' StepDelta: their own step, and the change it made.
    bool StepWithChange(int* value, int* change);

    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nCurrent = 0;
    int m_nDistance = 0;
    std::unique_ptr<CNavEaseProfile> m_pProfile;
    CPerfTimer m_changeTimer;
    std::uint32_t m_dwRestTick = 0;
};

// The trapezoid of speeds shared by the accelerated moves: accelerate, cruise, decelerate, in
// integer arithmetic kept inside 32 bits.
struct CNavTrapezoid {
    // Distance covered while accelerating for t ms.
    static int AccelDistance(int a, int t);
    // Distance covered e ms into a move of accel time ta and cruise time tc, and of total length.
    int DistanceAt(int e, int length) const;
    int Duration() const { return tc + 2 * ta; }

    int v = 0;
    int a = 0;
    int ta = 0;
    int tc = 0;
};

// A move that accelerates, cruises at the maximum speed and decelerates, after a start delay.
class CNavAccelMove : public CNavEased {
public:
    CNavAccelMove(int from, int to, int acceleration, int maxSpeed, std::uint32_t delay);

    bool StepDelta(int* value, int* change) override;
    bool Step(int* value) override;
    void Restart() override;
    int GetDuration() const override { return m_trapezoid.Duration() - m_nLeadMs; }
    int MicrosSinceChange() const override;
    void SetElapsed(int n) override;
    int GetSpeed() const override;
    // Starts already moving at the speed (units per second, signed like GetSpeed): the move takes
    // up its rise where the speed is reached. A speed away from the target starts from rest.
    void SetStartSpeed(int speed);

private:
    CNavTrapezoid m_trapezoid;
    // The part of a longer trapezoid's rise skipped by a moving start.
    int m_nLeadMs = 0;
    int m_nLead = 0;
    std::uint32_t m_dwLastElapsed = 0;
    std::uint32_t m_dwDelay;
    bool m_bDelayPending;
    CPerfTimer m_motionTimer;
    bool m_bRestartPending = true;
};

// The same trapezoid over a progress of 0..1000 of the move, so that its timing does not depend
// on the distance; speed and acceleration in thousandths of the move per second (squared).
class CNavScaledMove : public CNavEased {
public:
    CNavScaledMove(int from, int to, int acceleration, int speed);

    bool StepDelta(int* value, int* change) override;
    bool Step(int* value) override;
    void Restart() override;

private:
    CNavTrapezoid m_trapezoid;
    CPerfTimer m_motionTimer;
    bool m_bRestartPending = true;
};

// A rectangle that glides to another with the ease-out law.
class CNavRectMove {
public:
    static constexpr int kEnd = 2000;

    CNavRectMove(const CQMRect& from, const CQMRect& to, std::uint32_t duration);
    virtual ~CNavRectMove() = default;

    bool Step(CQMRect* inOut);
    bool IsDone() const { return m_nPosition >= kEnd; }
    CQMRect GetTarget() const { return m_to; }

private:
    CQMRect m_from;
    CQMRect m_to;
    std::unique_ptr<CNavEaseProfile> m_pProfile;
    int m_nPosition = 0;
    bool m_bRestartPending = true;
};

// A rectangle between two others, driven by a parameter the owner gives.
class CRectTween {
public:
    CRectTween() = default;
    virtual ~CRectTween() = default;

    void SetFrom(const CQMRect& r);
    void SetTo(const CQMRect& r) { m_to = r; }
    bool Interpolate(int value, int low, int high, CQMRect* out, int* dx, int* dy);

private:
    CQMRect m_from;
    CQMRect m_to;
    CQMRect m_current;
};

// The fling speed of a drag: the speed over the longest span, at most 250 ms, in which the drag
// kept one direction.
class CNavVelocityTracker {
public:
    static constexpr int kMaxSamples = 50;
    static constexpr std::uint32_t kWindowMs = 250;

    CNavVelocityTracker() = default;
    virtual ~CNavVelocityTracker();
    CNavVelocityTracker(const CNavVelocityTracker&) = delete;
    CNavVelocityTracker& operator=(const CNavVelocityTracker&) = delete;

    void AddSample(int value, const std::uint32_t* startTick);
    int GetVelocity(int current, const std::uint32_t* startTick);
    void Clear();
    void Reset();

private:
    struct Sample {
        int value;
        int time;
    };
    CQMObList m_samples;
};
