#pragma once
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// A NetGator 60-4 video server's web server, on a loopback port. The form POST /goform/HdwParams
// ("videosource=<code>") selects an input and is answered with a page ending "</html>"; GET
// /images/i<code>r<size>q15.jpg answers with a "Content-length:" header and a JPEG of the input
// (320 x 240 for size 0, else 160 x 120, in the colour of its code), or, for an input without a
// signal, with the server's page that shows "novideo.gif". GET /video/i<code>r..b..l..f..p...mpg
// streams the MPEG-1 stream the test gives, over and over without its end code, after a short
// header that ends in CR LF, until the reader goes: at about the camera's pace, or as fast as the
// reader takes it; each round may end with the stream's end code, on which a decoder stops; the
// streams going out may be closed. Input
// 1 has code 0, inputs 2 to 4 their number.
class NetGatorSimulator {
public:
    explicit NetGatorSimulator(std::uint16_t port = 0);

    bool Listening() const { return m_web.Listening(); }
    std::uint16_t Port() const { return m_web.Port(); }

    // Faults: an input without a signal; answers without the length header.
    void NoSignal(int code, bool on);
    void OmitLength(bool on) { m_bOmitLength.store(on); }
    void SetStream(const std::string& mpeg);
    void Burst(bool on) { m_bBurst.store(on); }
    void EndRounds(bool on) { m_bEndRounds.store(on); }
    // The streams going out now end, and their links close.
    void CloseStreams() { ++m_nGeneration; }
    // The stream's bytes sent so far, over every request.
    std::size_t StreamedBytes() const { return m_nStreamed.load(); }

    // The codes of the selections and of the images asked for, in order.
    std::vector<int> Selections();
    std::vector<int> Images();
    // The request lines of the image requests.
    std::vector<std::string> ImageRequests();
    std::vector<std::string> StreamRequests();

    static CameraColour InputColour(int code);

private:
    std::optional<FakeHttpServer::Reply> Take(const std::string& request);

    std::mutex m_lock;
    std::set<int> m_noSignal;
    std::atomic<bool> m_bOmitLength{false};
    std::atomic<bool> m_bBurst{false}, m_bEndRounds{false};
    std::atomic<std::size_t> m_nStreamed{0};
    std::atomic<int> m_nGeneration{0};
    std::vector<int> m_selections, m_images;
    std::vector<std::string> m_imageRequests, m_streamRequests;
    std::string m_stream;
    int m_nFrame = 0;
    // Last: its thread, which runs the streams, stops before the state they read goes.
    FakeHttpServer m_web;
};

}  // namespace qmtest
