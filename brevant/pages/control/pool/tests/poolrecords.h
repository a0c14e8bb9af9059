/*
 * Builds configuration, status and program-list records for tests from plain structs whose
 * defaults a test overrides where it needs to. The writers put the items into a CQMMSG in a fixed
 * order without tags, so an item that is moved or resized shifts all that follow it. Lists go out
 * as a count and then their items. Received goes the other way and makes a readable record from
 * wire bytes, while Cut shortens a finished record.
 */
#pragma once
// The pool controller's records as it sends them to a panel, written item by item.
#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "tests/support/wirerecord.h"

namespace poolrecords {

// Tests fill this by position, as in {40, "Hidden", 19, 2, 9} for function 19, group 2 and number
// 9, so the member order must stay. It is not the order on the wire, which Put sets.
struct Circuit {
    std::int32_t id = 0;
    std::string name;
    std::uint8_t function = 0;
    std::uint8_t group = 0;
    std::uint8_t number = 0;
    std::int16_t runTime = 720;
    std::uint8_t options = 0;
    std::uint8_t position = 0;
    std::uint8_t colour = 0;
    std::uint8_t delay = 0;
    std::uint8_t attribute = 0;
};

struct Colour {
    std::string name;
    std::int32_t r = 0, g = 0, b = 0;
};

struct Configuration {
    std::int32_t value1 = 7;
    std::array<std::uint8_t, 4> limits{40, 104, 50, 104};  // pool min, max, spa min, max
    std::uint8_t unit = 0;
    std::uint8_t type = 2;
    std::uint8_t modelOptions = 0;
    std::uint8_t expansion = 0;
    std::uint32_t equipment = 0;
    std::string name = "Backyard";
    std::vector<Circuit> circuits;
    std::vector<Colour> colours;
    std::array<std::uint8_t, 8> pumps{};
    std::int32_t options = 0;
    std::int32_t alerts = 0;
    int circuitCount = -1;  // as announced; -1: the list's size
};

inline void Put(CQMMSG& r, const Configuration& c) {
    r.PutInt(c.value1);
    for (std::uint8_t b : c.limits) r.PutByte(b);
    for (std::uint8_t b : {c.unit, c.type, c.modelOptions, c.expansion}) r.PutByte(b);
    r.PutInt(static_cast<std::int32_t>(c.equipment));
    r.PutString(CQMString(c.name.c_str()));
    // A circuitCount of 0 or more is announced as it stands while the whole list still follows, so
    // a test can make the count disagree with the data.
    r.PutInt(c.circuitCount >= 0 ? c.circuitCount : static_cast<int>(c.circuits.size()));
    for (const Circuit& k : c.circuits) {
        r.PutInt(k.id);
        r.PutString(CQMString(k.name.c_str()));
        for (std::uint8_t b : {k.attribute, k.function, k.group, k.options, k.colour, k.position, k.delay, k.number})
            r.PutByte(b);
        r.PutShort(k.runTime);
        // Two zero bytes fill the run time up to four bytes, so twelve bytes follow each circuit's
        // name.
        r.PutByte(0);
        r.PutByte(0);
    }
    r.PutInt(static_cast<int>(c.colours.size()));
    for (const Colour& k : c.colours) {
        r.PutString(CQMString(k.name.c_str()));
        for (int v : {k.r, k.g, k.b}) r.PutInt(v);
    }
    for (std::uint8_t b : c.pumps) r.PutByte(b);
    r.PutInt(c.options);
    r.PutInt(c.alerts);
}

inline qmtest::WireRecord ConfigurationReply(std::int16_t sender, const Configuration& c) {
    CQMMSG r(sender, 12533);
    Put(r, c);
    return qmtest::WireRecord::From(r);
}

// A body has no index of its own: StatusRecord sends its position in the vector, so the pool has
// to come first and the spa second.
struct Body {
    std::int32_t water = 0, heatStatus = 0, heatSetPoint = 0, coolSetPoint = 0, heatMode = 0;
};

struct CircuitState {
    std::int32_t id = 0;
    std::int32_t state = 0;
    std::uint8_t colour = 0, position = 0, delay = 0, pending = 0;
};

struct Status {
    std::int32_t connection = 1;
    std::array<std::uint8_t, 5> flags{};  // freeze, remotes, pool, spa, cleaner delays
    std::int32_t air = 70;
    std::vector<Body> bodies{{}, {}};
    std::vector<CircuitState> circuits;
    std::array<std::int32_t, 7> words{1, 2, 3, 4, 5, 6, 0};
};

inline qmtest::WireRecord StatusRecord(std::int16_t sender, const Status& s, std::int16_t id = 12500) {
    CQMMSG r(sender, id);
    r.PutInt(s.connection);
    for (std::uint8_t b : s.flags) r.PutByte(b);
    // Three zero bytes bring the five flags up to eight, so the air temperature starts on a
    // multiple of four.
    for (int i = 0; i < 3; ++i) r.PutByte(0);
    r.PutInt(s.air);
    r.PutInt(static_cast<int>(s.bodies.size()));
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
        const Body& b = s.bodies[i];
        for (int v : {static_cast<int>(i), b.water, b.heatStatus, b.heatSetPoint, b.coolSetPoint, b.heatMode}) r.PutInt(v);
    }
    r.PutInt(static_cast<int>(s.circuits.size()));
    for (const CircuitState& c : s.circuits) {
        r.PutInt(c.id);
        r.PutInt(c.state);
        for (std::uint8_t b : {c.colour, c.position, c.delay, c.pending}) r.PutByte(b);
    }
    for (int w : s.words) r.PutInt(w);
    return qmtest::WireRecord::From(r);
}

// A record read from its start, as a sink receives it.
class Received {
public:
    explicit Received(const qmtest::WireRecord& wire) : m_bytes(wire.Bytes()) {
        // Rounds up to whole words, so 10 bytes take 3. The record is read through a QMT_HEADER
        // pointer, and storage made of 32-bit words gives it an alignment that a byte vector does
        // not promise.
        m_words.resize((m_bytes.size() + 3) / 4);
        std::copy(m_bytes.begin(), m_bytes.end(), reinterpret_cast<std::uint8_t*>(m_words.data()));
        m_pRecord = std::make_unique<CQMMSG>(reinterpret_cast<const QMT_HEADER*>(m_words.data()));
    }
    CQMMSG* operator->() { return m_pRecord.get(); }
    CQMMSG* Get() { return m_pRecord.get(); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint32_t> m_words;
    // Declared after m_words and so destroyed before it, which keeps the words alive for as long
    // as the record exists.
    std::unique_ptr<CQMMSG> m_pRecord;
};

// Works on its own copy, so the caller's record stays whole. A keep beyond the current size would
// add zero bytes instead of cutting.
inline qmtest::WireRecord Cut(qmtest::WireRecord wire, std::size_t keep) {
    wire.data.resize(keep);
    return wire;
}

// The programs of one kind as 12543 gives them.
struct Program {
    // Start and stop are minutes after midnight, and days is a mask with Monday in bit 0. Heat 4
    // is the command that leaves the heat mode as it is.
    std::int32_t number = 0, circuit = 0, start = 0, stop = 0, days = 0, flags = 0, heat = 4, setPoint = 0;
};

inline qmtest::WireRecord ProgramList(std::int16_t sender, const std::vector<Program>& programs) {
    CQMMSG r(sender, 12543);
    r.PutInt(static_cast<int>(programs.size()));
    for (const Program& p : programs)
        for (int v : {p.number, p.circuit, p.start, p.stop, p.days, p.flags, p.heat, p.setPoint}) r.PutInt(v);
    return qmtest::WireRecord::From(r);
}

}  // namespace poolrecords
