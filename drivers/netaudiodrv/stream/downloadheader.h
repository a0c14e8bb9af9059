#pragma once

// The head of a download's answer: the bytes collected so far, at most kMaxDownloadHeader.
constexpr int kMaxDownloadHeader = 32768;

// 1 when the header block is whole and says "200 OK" with a Content-Length: *bodyOffset is the
// offset just past its blank line and *bodyLength the length it names. 0 while the blank line has
// not come. Throws the error text (CQMString) of an answer that cannot be downloaded.
int ParseDownloadHeader(const char* bytes, int length, int* bodyOffset, int* bodyLength);
