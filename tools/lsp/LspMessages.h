// The messages the client writes and reads, as JSON texts. The JSON library
// stays inside this file's source: callers see texts and plain records.
#pragma once

#include "tools/lsp/LspTypes.h"

#include <memory>

namespace tools::lsp {

// Requests and notifications to the server.
std::string InitializeRequest(int id, const quarn::core::QString& root, unsigned long processId);
std::string InitializedNotification();
std::string DidOpen(const quarn::core::QString& path, int version, const std::string& text);
// The whole new text.
std::string DidChange(const quarn::core::QString& path, int version, const std::string& text);
std::string DidClose(const quarn::core::QString& path);
// A request about a place in the file; for Symbols the place is not used.
std::string FileRequest(int id, RequestKind kind, const quarn::core::QString& path, Position at);
std::string CancelNotification(int id);
std::string ShutdownRequest(int id);
std::string ExitNotification();

// A message from the server, read once; the functions below ask it what it
// holds. Unreadable text reads as a message that holds nothing.
class ParsedMessage;
struct ParsedMessageDeleter {
    void operator()(ParsedMessage* message) const;
};
using Parsed = std::unique_ptr<ParsedMessage, ParsedMessageDeleter>;
Parsed ParseMessage(const std::string& body);

// The outline of a message from the server.
struct Incoming {
    enum Type { Response, Notification, ServerRequest, Unreadable };
    Type type = Unreadable;
    // A response's id (a number: the client's ids are numbers).
    int id = 0;
    // A notification's or request's method.
    std::string method;
    // A response with an error.
    bool failed = false;
};
Incoming ReadIncoming(const ParsedMessage& message);
Incoming ReadIncoming(const std::string& body);

// The result of a response to a request of that kind, into the answer's
// lists or text. False when the result is not what the kind gives.
bool ReadResult(const ParsedMessage& message, RequestKind kind, Answer& answer);
bool ReadResult(const std::string& body, RequestKind kind, Answer& answer);
// The file and its diagnostics of "textDocument/publishDiagnostics".
bool ReadDiagnostics(const ParsedMessage& message, Answer& answer);
bool ReadDiagnostics(const std::string& body, Answer& answer);
// The server asked for something the client does not do: the reply that
// says it is done, so the server does not wait. Empty when there is no id.
std::string ReplyToServerRequest(const ParsedMessage& message);
std::string ReplyToServerRequest(const std::string& body);

// The completion items in the server's order of preference.
void RankCompletions(std::vector<CompletionItem>& items);

} // namespace tools::lsp
