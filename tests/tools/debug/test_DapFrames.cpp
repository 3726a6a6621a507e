// The adapter's stream cut into messages, whatever pieces it arrives in.
#include "tools/debug/DapFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `bodies` lists the messages the reader must have handed out once the whole stream is fed, and
// `broken` is what Broken() must answer then.
struct FrameCase {
    const char* name;
    std::string stream;
    std::vector<std::string> bodies;
    bool broken;
};

// The second body is 14 bytes long but its header says 13, so the closing brace is cut off. It
// stays behind as the start of a header not yet whole, which is no error.
const std::string Two = "Content-Length: 2\r\n\r\n{}Content-Length: 13\r\n\r\n{\"seq\":1,\"a\":}";

// A short unfinished header just waits for more, while 5000 bytes without a header's end must
// count as broken. Lengths are in bytes: the two letters of the last row make 4.
static const FrameCase FrameCases[] = {
    {"one message", "Content-Length: 2\r\n\r\n{}", {"{}"}, false},
    {"two in a row", Two, {"{}", "{\"seq\":1,\"a\":"}, false},
    {"other header lines", "Content-Type: x\r\ncontent-length: 3\r\n\r\nabc", {"abc"}, false},
    {"body not whole yet", "Content-Length: 10\r\n\r\nabc", {}, false},
    {"header not whole yet", "Content-Len", {}, false},
    {"zero length", "Content-Length: 0\r\n\r\nContent-Length: 1\r\n\r\nx", {"", "x"}, false},
    {"no length", "Content-Type: x\r\n\r\n{}", {}, true},
    {"length not a number", "Content-Length: 1x\r\n\r\n{}", {}, true},
    {"negative length", "Content-Length: -1\r\n\r\n{}", {}, true},
    {"absurd length", "Content-Length: 99999999999999\r\n\r\n{}", {}, true},
    {"text that is no header", std::string(5000, 'x'), {}, true},
    {"multi-byte text", "Content-Length: 4\r\n\r\n\xC3\xA4\xC3\xB6", {"\xC3\xA4\xC3\xB6"}, false},
};

std::vector<std::string> Bodies(tools::DapFrameReader& reader)
{
    std::vector<std::string> bodies;
    std::string body;
    while (reader.Next(body))
        bodies.push_back(body);
    return bodies;
}

TEST(DapFrames, CutsTheStreamInAnyPieces)
{
    for (const FrameCase& row : FrameCases) {
        // A 23-byte stream in pieces of seven arrives as 7, 7, 7 and 2, splitting the header's
        // name and its ending blank line.
        for (size_t piece : {row.stream.size(), size_t(1), size_t(7)}) {
            tools::DapFrameReader reader;
            std::vector<std::string> bodies;
            for (size_t at = 0; at < row.stream.size(); at += piece) {
                reader.Feed(row.stream.data() + at, std::min(piece, row.stream.size() - at));
                // One piece may complete several messages or none, so the reader is drained after
                // each.
                for (const std::string& body : Bodies(reader))
                    bodies.push_back(body);
            }
            EXPECT_EQ(bodies, row.bodies) << row.name << ", pieces of " << piece;
            EXPECT_EQ(reader.Broken(), row.broken) << row.name << ", pieces of " << piece;
        }
    }
}

TEST(DapFrames, FramedMessagesReadBack)
{
    const std::string body = "{\"command\":\"next\",\"text\":\"\xE2\x82\xAC\"}";
    const std::string framed = tools::FrameDapMessage(body) + tools::FrameDapMessage("{}");
    // Searching backwards from position 0 can match at the start alone, so this checks the prefix.
    // The euro sign counts as three bytes.
    EXPECT_EQ(framed.rfind("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n", 0), 0u);
    tools::DapFrameReader reader;
    reader.Feed(framed.data(), framed.size());
    EXPECT_EQ(Bodies(reader), (std::vector<std::string>{body, "{}"}));
}

} // namespace
