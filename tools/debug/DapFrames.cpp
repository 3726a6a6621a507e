/*
 * Puts the length header in front of outgoing bodies and cuts incoming bytes back into bodies.
 * Feed only gathers bytes; Next does the work, with length telling whether a header is awaited
 * (npos) or a body of known size. Once broken is set it stays set, and both methods then do
 * nothing.
 */
#include "tools/debug/DapFrames.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

namespace tools {

namespace {

const char LengthField[] = "Content-Length:";
// Larger than any real message; a header claiming more is garbage.
const size_t MaxBody = size_t(256) << 20;

} // namespace

std::string FrameDapMessage(const std::string& body)
{
    // The length counts bytes, not characters: "{}" gives "Content-Length: 2", an empty line and
    // the two bytes.
    return std::string(LengthField) + " " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void DapFrameReader::Feed(const char* data, size_t size)
{
    if (!broken)
        pending.append(data, size);
}

bool DapFrameReader::ReadHeader()
{
    const size_t end = pending.find("\r\n\r\n");
    if (end == std::string::npos) {
        // A header never grows this long; the stream is not the protocol.
        if (pending.size() > 4096)
            broken = true;
        return false;
    }
    size_t found = std::string::npos;
    size_t start = 0;
    while (start < end) {
        size_t lineEnd = pending.find("\r\n", start);
        if (lineEnd == std::string::npos || lineEnd > end)
            lineEnd = end;
        const std::string line = pending.substr(start, lineEnd - start);
        // The name is matched without regard to case; sizeof counts the terminator, hence the
        // minus one.
        if (line.size() > sizeof(LengthField) - 1 &&
            strncasecmp(line.c_str(), LengthField, sizeof(LengthField) - 1) == 0) {
            const char* digits = line.c_str() + sizeof(LengthField) - 1;
            while (*digits == ' ')
                ++digits;
            char* stop = nullptr;
            const unsigned long long value = std::strtoull(digits, &stop, 10);
            // strtoull would accept a sign and wrap "-1" to a huge value, so the first character
            // must be a digit. Trailing text is refused too, and an overflowing number exceeds
            // MaxBody.
            if (stop == digits || *stop != 0 || !std::isdigit(static_cast<unsigned char>(*digits)) ||
                value > MaxBody) {
                broken = true;
                return false;
            }
            found = static_cast<size_t>(value);
        }
        start = lineEnd + 2;
    }
    if (found == std::string::npos) {
        broken = true;
        return false;
    }
    length = found;
    pending.erase(0, end + 4);
    return true;
}

bool DapFrameReader::Next(std::string& body)
{
    if (broken)
        return false;
    if (length == std::string::npos && !ReadHeader())
        return false;
    // The length stays set, so a later call goes on with the same body without looking for a
    // header.
    if (pending.size() < length)
        return false;
    body = pending.substr(0, length);
    pending.erase(0, length);
    length = std::string::npos;
    return true;
}

} // namespace tools
