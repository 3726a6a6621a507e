// The base protocol's framing: each message is a header block ending in an
// empty line, with its body's size in "Content-Length", then the body.
#pragma once

#include <cstddef>
#include <string>

namespace tools::lsp {

// The message with its header, ready to write.
std::string FrameMessage(const std::string& body);

// Cuts the bytes read from the server into message bodies, whatever pieces
// they come in.
class FrameReader {
public:
    void Feed(const char* bytes, size_t size);
    // The next whole body; false while none is complete. A header without a
    // size, or with a bad one, is skipped.
    bool Next(std::string& body);
    // Bytes held that belong to no whole message yet.
    size_t Pending() const { return buffer.size() - start; }

private:
    std::string buffer;
    size_t start = 0;
};

} // namespace tools::lsp
