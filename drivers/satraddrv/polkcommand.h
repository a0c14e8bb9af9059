#pragma once
#include <string>
#include <utility>

// One command for the XRt12: its text with the CR, and whether a line is awaited after it.
struct PolkCommand {
    PolkCommand(std::string text, bool expectsReply) : m_strText(std::move(text)), m_bExpectsReply(expectsReply) {}

    std::string m_strText;
    bool m_bExpectsReply = false;
};
