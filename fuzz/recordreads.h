#pragma once
#include <cstddef>
#include <cstdint>

class CQMMSG;

// Reads the record's items with every typed read there is, in the order the choice bytes give
// (the byte modulo the number of reads), then once more with each read in turn, as a handler
// that misreads a record would. Fuzz targets of records and of their framing share it.
void ReadEveryItem(CQMMSG& record, const std::uint8_t* choices, std::size_t count);
