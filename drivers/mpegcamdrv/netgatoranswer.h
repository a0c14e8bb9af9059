#pragma once
#include <cstdint>
#include <string>

// The NetGator 60-4's HTTP requests and the reading of its single-image answers.
namespace netgator {

constexpr int kInputs = 4;
constexpr int kAnswerBytes = 100000;

// The code the server knows an input by: 0 for input 1, the number for inputs 2 to 4; -1 for any
// other number.
int InputCode(int number);
// The form that selects the input before each request, to the server at that dotted address.
std::string SelectRequest(const std::string& server, int code);
// A single image of the input: at full size while the input has viewers, else small.
std::string ImageRequest(int code, bool viewers);
// The MPEG-1 stream of the input at a resolution mode: half size and a low bit rate at mode 0.
std::string StreamRequest(int code, int resolution);

// What an image answer holds so far.
struct ImageAnswer {
    bool headerEnd = false;
    int contentLength = -1;  // the number after "length:", -1 while unknown
    bool complete = false;   // the bytes after the header reach the content length
    bool noVideo = false;    // the server's page for an input without signal
    int jpeg = -1;           // where the JFIF picture starts (FF D8 FF E0, at least 5 bytes), -1: none
};
ImageAnswer ReadImageAnswer(const std::uint8_t* bytes, int n);

}  // namespace netgator
