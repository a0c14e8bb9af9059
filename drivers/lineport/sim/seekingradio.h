#pragma once

namespace qmtest {

// The radio of a simulated tuner: its band and frequencies, and a seek that moves the frequency a
// step on each of the next few frequency polls before the station settles.
struct SeekingRadio {
    static constexpr int kSeekSteps = 3;

    void Seek(bool up) {
        m_nSeekSteps = kSeekSteps;
        m_nSeekDirection = up ? 1 : -1;
    }
    // A frequency poll came: a seek still running moves on (0.2 MHz or 10 kHz).
    void Polled() {
        if (m_nSeekSteps <= 0) return;
        --m_nSeekSteps;
        if (fm) fmFrequency += 2 * m_nSeekDirection;
        else amFrequency += 10 * m_nSeekDirection;
    }

    bool fm = true;
    int fmFrequency = 1011;  // 0.1 MHz
    int amFrequency = 1010;  // kHz

private:
    int m_nSeekSteps = 0;
    int m_nSeekDirection = 1;
};

}  // namespace qmtest
