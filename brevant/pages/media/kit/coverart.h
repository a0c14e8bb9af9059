#pragma once
#include <cstdint>
#include <vector>

class CIdleTask;
class CQMMSG;

// Cover art in a library answer: an int size, then that many bytes of JPEG data.
namespace coverart {

// The size bytes at the record's read position into art; false for none, and, with an assertion
// report from source, for a size that is negative or past the record's end.
bool Read(CQMMSG* record, std::int32_t size, std::vector<std::uint8_t>& art, const char* source);
// The task decodes off the message path on the main window's queue (queued set), or at once
// where there is no main window.
void Decode(CIdleTask* task, int& queued);

}  // namespace coverart
