#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/korbixmsg.h"

// The bus layer with the converter's message types, its sends taken and its blocking reads
// answered by the frames of the input.
class KorbixFuzzBus : public CKorbixI {
public:
    explicit KorbixFuzzBus(CDeviceInterfaceDef* def) : CKorbixI(def) { m_types = Types{8, 5, 6, 1, 2, 9}; }
    bool SendMessage(CKorbixMsg&, int) override { return true; }
    bool WriteRaw(const std::uint8_t*, int) override { return true; }
    bool ReadMessage(CKorbixMsg& message, std::uint32_t) override {
        if (replies.empty()) return false;
        message = *replies.front();
        replies.pop_front();
        return true;
    }
    // Every frame the input made, handed out again by each read.
    void Rewind() {
        replies.clear();
        for (const auto& frame : frames) replies.push_back(std::unique_ptr<CKorbixMsg>(frame->Clone()));
    }
    std::deque<std::unique_ptr<CKorbixMsg>> replies;
    std::deque<std::unique_ptr<CKorbixMsg>> frames;
};
