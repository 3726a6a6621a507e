// The language server's messages: framing cut anywhere, file addresses both
// ways, and real answers of clangd 14 read into records.
#include "tools/lsp/FileUri.h"
#include "tools/lsp/LspMessages.h"
#include "tools/lsp/MessageFrames.h"

#include <gtest/gtest.h>

#include <string>

using namespace tools::lsp;
using quarn::core::QString;

namespace {

// The three frames are fed in pieces of 1 byte, then 2, up to the whole stream at once, so the cut
// falls inside a header, inside a body and between two frames. A fresh reader for each size keeps
// a leftover of one round out of the next.
TEST(MessageFrames, BodiesComeOutWholeWhateverPiecesTheyArriveIn)
{
    // The second body has 9 characters but 10 bytes, as its accented letter takes two. A size
    // counted in characters would leave a byte over and spoil the frame behind it. The empty body
    // is a message too and has to come out.
    const std::string stream = FrameMessage("{\"a\":1}") + FrameMessage("{\"b\":\"\xC3\xA9\"}") + FrameMessage("");
    for (size_t piece = 1; piece <= stream.size(); ++piece) {
        FrameReader reader;
        std::vector<std::string> bodies;
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(stream.data() + at, std::min(piece, stream.size() - at));
            std::string body;
            // One piece can complete several frames: with a piece as long as the stream, a single
            // Feed brings all three. Next is therefore asked until it has no more.
            while (reader.Next(body))
                bodies.push_back(body);
        }
        // An assertion, since the lines below index the three bodies.
        ASSERT_EQ(bodies.size(), 3u) << "pieces of " << piece;
        EXPECT_EQ(bodies[0], "{\"a\":1}") << "pieces of " << piece;
        EXPECT_EQ(bodies[1], "{\"b\":\"\xC3\xA9\"}") << "pieces of " << piece;
        EXPECT_EQ(bodies[2], "") << "pieces of " << piece;
        // Nothing may stay behind once the last frame is out, not even after the body of size 0.
        EXPECT_EQ(reader.Pending(), 0u) << "pieces of " << piece;
    }
}

// Each row is fed in one go and Next is asked just once. In the row whose first header block has
// no size, that one call must therefore skip the block and still deliver the body of the frame
// after it.
TEST(MessageFrames, HeadersAreReadAsTheProtocolAllows)
{
    static const struct {
        const char* name;
        const char* stream;
        const char* body; // null: none comes out
    } rows[] = {
        {"other header first", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: 2\r\n\r\n{}",
         "{}"},
        {"name in another case", "content-length: 2\r\n\r\n{}", "{}"},
        {"no size, then a good one", "X: 1\r\n\r\nContent-Length: 3\r\n\r\n[1]", "[1]"},
        {"size not a number", "Content-Length: x2\r\n\r\n", nullptr},
        {"body not all there", "Content-Length: 10\r\n\r\n{}", nullptr},
        {"absurd size", "Content-Length: 999999999999\r\n\r\n{}", nullptr},
    };
    for (const auto& row : rows) {
        FrameReader reader;
        reader.Feed(row.stream, std::strlen(row.stream));
        std::string body;
        const bool got = reader.Next(body);
        EXPECT_EQ(got, row.body != nullptr) << row.name;
        // A row without a body has a null pointer, which cannot be compared with a string; if a
        // body came out there, the check above has already reported it.
        if (got && row.body != nullptr) {
            EXPECT_EQ(body, row.body) << row.name;
        }
    }
}

TEST(FileUri, PathsGoThereAndBack)
{
    static const struct {
        const wchar_t* path;
        const char* uri;
    } rows[] = {
        {L"/home/a/main.cpp", "file:///home/a/main.cpp"},
        {L"/tmp/with blank/x#1.cpp", "file:///tmp/with%20blank/x%231.cpp"},
        {L"/tmp/caf\u00e9/a.h", "file:///tmp/caf%C3%A9/a.h"},
        {L"C:/work/main.cpp", "file:///C%3A/work/main.cpp"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FileUri(row.path), row.uri) << row.uri;
        EXPECT_STREQ(static_cast<const wchar_t*>(PathOfUri(row.uri)), row.path) << row.uri;
    }
    // An address of another scheme has no path here and gives an empty string.
    EXPECT_EQ(PathOfUri("https://example.invalid/a").GetLength(), 0);
    // FileUri writes the colon of a drive as %3A, but an address with a bare colon must give the
    // same kind of path, also without the slash before the drive letter.
    EXPECT_STREQ(static_cast<const wchar_t*>(PathOfUri("file:///C:/a.cpp")), L"C:/a.cpp");
}

// The type follows from the members present: a method without an id is a notification, a method
// with an id is a request of the server, and a number id with a result or an error is a response.
// A response whose id is text is unreadable, as FileRequest numbers its requests with integers.
TEST(LspMessages, TheEnvelopeTellsResponsesFromNotificationsAndRequests)
{
    static const struct {
        const char* body;
        Incoming::Type type;
        // Filled for responses only; a server request with the id "x1" is still recognised, but
        // reads 0 here.
        int id;
        const char* method;
        // True for a response that carries an error in place of a result; an unreadable body does
        // not set it.
        bool failed;
    } rows[] = {
        {R"({"jsonrpc":"2.0","id":7,"result":null})", Incoming::Response, 7, "", false},
        {R"({"jsonrpc":"2.0","id":8,"error":{"code":-32800,"message":"Request cancelled"}})", Incoming::Response, 8, "",
         true},
        {R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{}})", Incoming::Notification, 0,
         "textDocument/publishDiagnostics", false},
        {R"({"jsonrpc":"2.0","id":"x1","method":"window/workDoneProgress/create","params":{}})",
         Incoming::ServerRequest, 0, "window/workDoneProgress/create", false},
        {R"({"jsonrpc":"2.0","id":"text","result":1})", Incoming::Unreadable, 0, "", false},
        {"not json at all", Incoming::Unreadable, 0, "", false},
        {"[1,2]", Incoming::Unreadable, 0, "", false},
    };
    for (const auto& row : rows) {
        const Incoming incoming = ReadIncoming(row.body);
        EXPECT_EQ(incoming.type, row.type) << row.body;
        EXPECT_EQ(incoming.id, row.id) << row.body;
        EXPECT_EQ(incoming.method, row.method) << row.body;
        EXPECT_EQ(incoming.failed, row.failed) << row.body;
    }
    // The reply is made from the whole body because the id must go back exactly as it came, here
    // as text, and Incoming::id cannot hold that. The comparison is exact, so it also fixes the
    // order of the keys.
    EXPECT_EQ(ReplyToServerRequest(R"({"id":"x1","method":"m"})"), R"({"id":"x1","jsonrpc":"2.0","result":null})");
}

// Answers as clangd 14 gives them, shortened.
TEST(LspMessages, CompletionItemsAreCleanedAndRankedAsTheServerRanks)
{
    // The items stand out of order: "3f800000Sum" sorts before "3f8ccccdy", as 0 comes before c in
    // the fourth place, so Sum must move ahead of y. Labels start with a blank or a bullet that
    // has to go. The last item has the lowest sortText but an empty label; if it were kept, it
    // would come first.
    const std::string body = R"({"id":3,"jsonrpc":"2.0","result":{"isIncomplete":false,"items":[
      {"filterText":"y","insertText":"y","kind":5,"label":" y","detail":"int","sortText":"3f8ccccdy",
       "textEdit":{"newText":"y","range":{"start":{"line":4,"character":6},"end":{"line":4,"character":6}}}},
      {"filterText":"Sum","insertText":"Sum","kind":2,"label":" Sum() const","detail":"int","sortText":"3f800000Sum"},
      {"insertText":"vector>","kind":17,"label":"\u2022vector>","sortText":"40a00000vector>"},
      {"kind":5,"label":"","sortText":"0"}]}})";
    Answer answer;
    ASSERT_TRUE(ReadResult(body, RequestKind::Completion, answer));
    ASSERT_EQ(answer.completions.size(), 3u);
    EXPECT_EQ(answer.completions[0].label, "Sum() const");
    EXPECT_EQ(answer.completions[0].insertText, "Sum");
    EXPECT_EQ(answer.completions[0].kind, 2);
    EXPECT_EQ(answer.completions[1].label, "y");
    // The range starts and ends at column 6, so it covers no text, yet it counts as a replacement:
    // it tells where the text goes in.
    EXPECT_TRUE(answer.completions[1].hasReplace);
    EXPECT_EQ(answer.completions[1].replace.start.column, 6);
    EXPECT_EQ(answer.completions[2].label, "vector>");
}

TEST(LspMessages, LocationsHoverSymbolsAndDiagnosticsAreRead)
{
    Answer definition;
    ASSERT_TRUE(ReadResult(
        R"({"id":4,"result":[{"uri":"file:///tmp/f/sum.cpp","range":{"start":{"line":2,"character":4},"end":{"line":2,"character":7}}}]})",
        RequestKind::Definition, definition));
    ASSERT_EQ(definition.locations.size(), 1u);
    EXPECT_STREQ(static_cast<const wchar_t*>(definition.locations[0].path), L"/tmp/f/sum.cpp");
    EXPECT_EQ(definition.locations[0].range.start.line, 2);
    EXPECT_EQ(definition.locations[0].range.start.column, 4);

    Answer none;
    // A null result is a good answer that found nothing, so reading succeeds with an empty list.
    // An error in its place makes reading fail, which lets a caller tell the two apart.
    EXPECT_TRUE(ReadResult(R"({"id":4,"result":null})", RequestKind::References, none));
    EXPECT_TRUE(none.locations.empty());
    EXPECT_FALSE(ReadResult(R"({"id":4,"error":{"code":1}})", RequestKind::References, none));

    Answer hover;
    ASSERT_TRUE(ReadResult(
        R"({"id":5,"result":{"contents":{"kind":"plaintext","value":"function add\n\n→ int\nAdds two numbers."}}})",
        RequestKind::Hover, hover));
    // In the raw literal \n is a JSON escape, which reading turns into a real line feed. The arrow
    // comes out as its three UTF-8 bytes.
    EXPECT_EQ(hover.text, "function add\n\n\xE2\x86\x92 int\nAdds two numbers.");

    Answer symbols;
    ASSERT_TRUE(ReadResult(R"({"id":6,"result":[
        {"name":"Point","kind":23,"range":{"start":{"line":0,"character":0},"end":{"line":3,"character":1}},
         "selectionRange":{"start":{"line":0,"character":7},"end":{"line":0,"character":12}},
         "children":[{"name":"Sum","detail":"int () const","kind":6,
           "range":{"start":{"line":2,"character":4},"end":{"line":2,"character":20}},
           "selectionRange":{"start":{"line":2,"character":8},"end":{"line":2,"character":11}}}]},
        {"name":"main","kind":12,"range":{"start":{"line":5,"character":0},"end":{"line":5,"character":9}},
         "selectionRange":{"start":{"line":5,"character":4},"end":{"line":5,"character":8}}}]})",
                           RequestKind::Symbols, symbols));
    // The tree is flattened, each parent ahead of its children: Point, then its child Sum with
    // depth 1, then main.
    ASSERT_EQ(symbols.symbols.size(), 3u);
    EXPECT_EQ(symbols.symbols[0].name, "Point");
    EXPECT_EQ(symbols.symbols[1].name, "Sum");
    EXPECT_EQ(symbols.symbols[1].depth, 1);
    EXPECT_EQ(symbols.symbols[1].at.line, 2);
    EXPECT_EQ(symbols.symbols[2].name, "main");
    // The place comes from selectionRange, which covers the name: main starts at column 4 there,
    // while its full range starts at column 0.
    EXPECT_EQ(symbols.symbols[2].at.column, 4);

    Answer diagnostics;
    ASSERT_TRUE(ReadDiagnostics(R"({"method":"textDocument/publishDiagnostics","params":{
        "uri":"file:///tmp/f/main.cpp","version":3,"diagnostics":[
        {"range":{"start":{"line":1,"character":8},"end":{"line":1,"character":11}},"severity":1,
         "message":"Cannot initialize a variable of type 'int' with an lvalue of type 'const char[2]'"},
        {"range":{"start":{"line":2,"character":0},"end":{"line":2,"character":1}},"severity":2,"message":"w"},
        {"range":{"start":{"line":2,"character":0}},"severity":2,"message":"no end: skipped"}]}})",
                                diagnostics));
    EXPECT_STREQ(static_cast<const wchar_t*>(diagnostics.path), L"/tmp/f/main.cpp");
    EXPECT_EQ(diagnostics.version, 3);
    // An entry without the end of its range is left out by itself; the two good ones before it are
    // kept.
    ASSERT_EQ(diagnostics.diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics.diagnostics[0].severity, Severity::Error);
    EXPECT_EQ(diagnostics.diagnostics[0].range.start.column, 8);
    EXPECT_EQ(diagnostics.diagnostics[1].severity, Severity::Warning);
}

TEST(LspMessages, RequestsNameTheFileAndThePlace)
{
    // Position takes the line first, then the column. The JSON below has them the other way round,
    // so a mix-up of 4 and 6 would show.
    const std::string completion = FileRequest(9, RequestKind::Completion, L"/tmp/a b.cpp", Position{4, 6});
    EXPECT_NE(completion.find(R"("method":"textDocument/completion")"), std::string::npos) << completion;
    EXPECT_NE(completion.find(R"("uri":"file:///tmp/a%20b.cpp")"), std::string::npos) << completion;
    EXPECT_NE(completion.find(R"("position":{"character":6,"line":4})"), std::string::npos) << completion;
    const std::string references = FileRequest(10, RequestKind::References, L"/tmp/a.cpp", Position{1, 2});
    EXPECT_NE(references.find(R"("includeDeclaration":true)"), std::string::npos) << references;
    // Symbols are asked for the whole file, so the position given is left out of the request.
    const std::string symbols = FileRequest(11, RequestKind::Symbols, L"/tmp/a.cpp", Position{});
    EXPECT_EQ(symbols.find("position"), std::string::npos) << symbols;
    // A text that is not UTF-8 still goes, its bad bytes replaced.
    const std::string open = DidOpen(L"/tmp/a.c", 1, "int \xFF;");
    EXPECT_NE(open.find(R"("languageId":"c")"), std::string::npos) << open;
    // The byte FF cannot occur in UTF-8; it becomes U+FFFD, the bytes EF BF BD, and the text
    // around it is unchanged.
    EXPECT_NE(open.find("int \xEF\xBF\xBD;"), std::string::npos) << open;
}

} // namespace
