#pragma once
#include <cstdint>
#include <vector>

class CClientLink;

// A file a client downloads (a program, a font): one whole-file record (8131) while it fits one
// record, else chunks in order (8301), as the client's downloader takes them.
void SendDownload(CClientLink& link, std::int16_t sender, const std::vector<std::uint8_t>& bytes);
