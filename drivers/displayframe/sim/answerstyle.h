#pragma once
#include <string>
#include <utility>

namespace qmtest {

// How a simulated display's answers leave it: at once, not at all, kept until the test sends
// them, or in two pieces, the second on the line's next turn. Under the wire's lock.
class AnswerStyle {
public:
    bool silent = false;
    bool holdAnswers = false;  // kept in held until the test sends them
    bool split = false;        // the second half of each answer on the next turn
    std::string held;

protected:
    // What of these answers goes on the line now; a split cuts at `cut` (half way when npos).
    std::string Deliver(std::string out, std::size_t cut = std::string::npos) {
        if (silent || out.empty()) return {};
        if (holdAnswers) {
            held += out;
            return {};
        }
        if (split) {
            if (cut >= out.size()) cut = out.size() / 2;
            m_rest += out.substr(cut);
            out.resize(cut);
        }
        return out;
    }
    // The second pieces, on the next turn.
    std::string Rest() { return std::exchange(m_rest, {}); }

private:
    std::string m_rest;
};

}  // namespace qmtest
