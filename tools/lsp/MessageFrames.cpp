/*
 * Puts a Content-Length header before each outgoing body and cuts the incoming byte stream back
 * into bodies. Feed adds bytes in pieces of any size; Next should then be called until it gives
 * false, as one piece can hold several messages or part of one. Both share the buffer and start,
 * the offset of the first byte not yet used.
 */
#include "tools/lsp/MessageFrames.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace tools::lsp {

namespace {

// Past this a body is taken for garbage, not for a message to wait for.
const size_t kLargestBody = 256u << 20;

// The value of "Content-Length" in the header block; -1 when missing or bad.
long long ContentLength(const char* header, size_t size)
{
    static const char name[] = "content-length:";
    const size_t nameSize = sizeof name - 1;
    size_t lineStart = 0;
    while (lineStart < size) {
        size_t lineEnd = lineStart;
        while (lineEnd < size && header[lineEnd] != '\n')
            ++lineEnd;
        if (lineEnd - lineStart > nameSize) {
            bool same = true;
            for (size_t i = 0; i < nameSize && same; ++i)
                same = std::tolower(static_cast<unsigned char>(header[lineStart + i])) == name[i];
            if (same) {
                size_t i = lineStart + nameSize;
                while (i < lineEnd && (header[i] == ' ' || header[i] == '\t'))
                    ++i;
                long long value = 0;
                size_t digits = 0;
                // Twelve digits stay well within long long; a thirteenth is left unread, so the
                // check for the line's end refuses the header.
                while (i < lineEnd && std::isdigit(static_cast<unsigned char>(header[i])) && digits < 12) {
                    value = value * 10 + (header[i] - '0');
                    ++i;
                    ++digits;
                }
                while (i < lineEnd && (header[i] == ' ' || header[i] == '\t' || header[i] == '\r'))
                    ++i;
                if (digits == 0 || i != lineEnd || static_cast<size_t>(value) > kLargestBody)
                    return -1;
                return value;
            }
        }
        lineStart = lineEnd + 1;
    }
    return -1;
}

} // namespace

std::string FrameMessage(const std::string& body)
{
    // The length counts bytes, not characters, and the empty line ends the header.
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed += body;
    return framed;
}

void FrameReader::Feed(const char* bytes, size_t size)
{
    // What has been handed out already goes once it is most of the buffer.
    if (start > 0 && start * 2 >= buffer.size()) {
        // Of 1000 bytes held, 500 used ones are erased but 400 are not, which saves moving the
        // rest for every small message.
        buffer.erase(0, start);
        start = 0;
    }
    buffer.append(bytes, size);
}

bool FrameReader::Next(std::string& body)
{
    for (;;) {
        const size_t headerEnd = buffer.find("\r\n\r\n", start);
        if (headerEnd == std::string::npos)
            return false;
        const long long length = ContentLength(buffer.data() + start, headerEnd - start);
        const size_t bodyStart = headerEnd + 4;
        if (length < 0) {
            // Without a usable length the body's end is unknown, so only the header is passed
            // over.
            start = bodyStart;
            continue;
        }
        // start still points at the header, so the next call reads it again with more bytes behind
        // it.
        if (buffer.size() - bodyStart < static_cast<size_t>(length))
            return false;
        body.assign(buffer, bodyStart, static_cast<size_t>(length));
        start = bodyStart + static_cast<size_t>(length);
        return true;
    }
}

} // namespace tools::lsp
