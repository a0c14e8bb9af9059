#pragma once
#include <cstdint>
#include <initializer_list>

// Sends a record of ints to the controller; 0 without a connection object or when the send
// failed.
int SendInts(std::int16_t senderId, std::int16_t messageId, std::initializer_list<std::int32_t> ints);
