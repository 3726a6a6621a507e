// The Debug Adapter Protocol's framing: each message is a header of
// "Name: value" lines (only Content-Length matters), an empty line, then
// that many bytes of JSON.
#pragma once

#include <cstddef>
#include <string>

namespace tools {

// The message body with its header in front, ready to be written.
std::string FrameDapMessage(const std::string& body);

// Cuts the adapter's output, arriving in pieces of any size, into bodies.
class DapFrameReader {
public:
    // Adds what was read.
    void Feed(const char* data, size_t size);
    // Moves the next whole body into body. False when none is whole yet,
    // or once the stream is broken (a header without a usable length):
    // nothing after it can be trusted.
    bool Next(std::string& body);
    bool Broken() const { return broken; }

private:
    bool ReadHeader();

    std::string pending;
    // The body length of the header read, or npos while none is.
    size_t length = std::string::npos;
    bool broken = false;
};

} // namespace tools
