/*
 * Builds the JSON texts the client sends and reads those the server sends back. Outgoing calls
 * gather their params, wrap them as a request (with an id) or a notification (without one), and
 * pass through one function that writes the text. Incoming text is parsed once into a
 * ParsedMessage; ReadIncoming tells its type, and by that the caller picks ReadResult,
 * ReadDiagnostics or ReplyToServerRequest for the same parsed message. The readers check presence
 * and type before taking a value, so an odd field yields a fallback, a skipped item or false.
 * Nothing is kept between calls, so ids and versions are the caller's to track.
 */
#include "tools/lsp/LspMessages.h"

#include "tools/lsp/FileUri.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;
using quarn::core::QString;

namespace tools::lsp {

namespace {

// Takes the message by value, so the version field goes into its own copy. The text is compact, on
// one line, with non-ASCII characters left as UTF-8.
std::string Message(json message)
{
    message["jsonrpc"] = "2.0";
    // Invalid UTF-8 in a text (a file in another encoding) is replaced, not
    // thrown at the caller.
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The nested braces become a JSON object because each inner pair starts with a text; a pair
// starting with anything else would turn the whole into an array.
json Request(int id, const char* method, json params)
{
    return json{{"id", id}, {"method", method}, {"params", std::move(params)}};
}

json Notification(const char* method, json params)
{
    return json{{"method", method}, {"params", std::move(params)}};
}

json Document(const QString& path)
{
    return json{{"uri", FileUri(path)}};
}

const char* MethodOf(RequestKind kind)
{
    switch (kind) {
    case RequestKind::Completion: return "textDocument/completion";
    case RequestKind::Definition: return "textDocument/definition";
    case RequestKind::Declaration: return "textDocument/declaration";
    case RequestKind::References: return "textDocument/references";
    case RequestKind::Hover: return "textDocument/hover";
    case RequestKind::Symbols: return "textDocument/documentSymbol";
    }
    // Reached only by a value outside the enum.
    return "";
}

// The library's find gives end() on a value that is no object, so callers may pass any JSON value.
// A number written as 2.0 is not an integer here and gives the fallback.
int IntOf(const json& value, const char* name, int fallback = 0)
{
    auto found = value.find(name);
    if (found == value.end() || !found->is_number_integer())
        return fallback;
    return found->get<int>();
}

// A missing field, a field of another type and an empty text all come back as the empty text, so
// callers test only for that.
std::string TextOf(const json& value, const char* name)
{
    auto found = value.find(name);
    if (found == value.end() || !found->is_string())
        return std::string();
    return found->get<std::string>();
}

bool ReadPosition(const json& value, Position& position)
{
    if (!value.is_object())
        return false;
    // The fallback of -1 makes a missing field fail the check below: a line of 3 with no character
    // gives 3 and -1, hence false. The position is written even then, so it counts only when the
    // result is true.
    position.line = IntOf(value, "line", -1);
    position.column = IntOf(value, "character", -1);
    return position.line >= 0 && position.column >= 0;
}

bool ReadRange(const json& value, Range& range)
{
    // Presence is tested first because reading a missing key of a const value with [] is undefined
    // in the JSON library.
    if (!value.is_object() || !value.contains("start") || !value.contains("end"))
        return false;
    return ReadPosition(value["start"], range.start) && ReadPosition(value["end"], range.end);
}

// A Location or a LocationLink.
bool ReadLocation(const json& value, Location& location)
{
    if (!value.is_object())
        return false;
    const bool link = value.contains("targetUri");
    location.path = PathOfUri(TextOf(value, link ? "targetUri" : "uri"));
    // A link carries two target ranges; this one covers just the name, where the cursor should
    // land, not the whole declaration.
    const char* range = link ? "targetSelectionRange" : "range";
    return location.path.GetLength() > 0 && value.contains(range) && ReadRange(value[range], location.range);
}

// The label without clangd's marks in front (a blank, or a dot for an
// item that would add an include).
std::string CleanLabel(std::string label)
{
    static const std::string dot = "\xE2\x80\xA2";
    // The marks can follow each other, so they are taken off until none is left: a blank, the dot
    // and "foo" become "foo" in two rounds. Each round shortens the label or returns, so the loop
    // ends.
    for (;;) {
        if (!label.empty() && label[0] == ' ')
            label.erase(0, 1);
        else if (label.compare(0, dot.size(), dot) == 0)
            label.erase(0, dot.size());
        else
            return label;
    }
}

// The protocol allows a bare array, an object with "items", or null. Null counts as a good answer
// with no items.
bool ReadCompletion(const json& result, Answer& answer)
{
    const json* items = &result;
    if (result.is_object()) {
        if (!result.contains("items"))
            return false;
        items = &result["items"];
    }
    if (!items->is_array())
        return result.is_null();
    for (const json& item : *items) {
        if (!item.is_object())
            continue;
        CompletionItem entry;
        entry.label = CleanLabel(TextOf(item, "label"));
        entry.detail = TextOf(item, "detail");
        entry.kind = IntOf(item, "kind");
        entry.sortText = TextOf(item, "sortText");
        entry.insertText = TextOf(item, "insertText");
        // The text to insert is the first of these that is not empty: the edit's new text,
        // insertText, filterText, the label.
        auto edit = item.find("textEdit");
        if (edit != item.end() && edit->is_object()) {
            const std::string text = TextOf(*edit, "newText");
            if (!text.empty())
                entry.insertText = text;
            // A range that cannot be read may leave replace half filled, so replace is valid only
            // while hasReplace is true.
            entry.hasReplace = edit->contains("range") && ReadRange((*edit)["range"], entry.replace);
        }
        if (entry.insertText.empty())
            entry.insertText = TextOf(item, "filterText");
        if (entry.insertText.empty())
            entry.insertText = entry.label;
        if (entry.label.empty())
            continue;
        answer.completions.push_back(std::move(entry));
    }
    RankCompletions(answer.completions);
    return true;
}

// Null, one location or an array are all good answers. Entries that cannot be read are left out
// without failing the rest, so true can come with an empty list.
bool ReadLocations(const json& result, Answer& answer)
{
    if (result.is_null())
        return true;
    if (result.is_object()) {
        Location location;
        if (ReadLocation(result, location))
            answer.locations.push_back(location);
        return true;
    }
    if (!result.is_array())
        return false;
    for (const json& item : result) {
        Location location;
        if (ReadLocation(item, location))
            answer.locations.push_back(location);
    }
    return true;
}

bool ReadHover(const json& result, Answer& answer)
{
    if (result.is_null())
        return true;
    if (!result.is_object() || !result.contains("contents"))
        return false;
    const json& contents = result["contents"];
    if (contents.is_string())
        answer.text = contents.get<std::string>();
    else if (contents.is_object())
        answer.text = TextOf(contents, "value");
    else if (contents.is_array())
        for (const json& part : contents) {
            // A part is a plain text or an object with a "value"; anything else reads as empty and
            // is skipped.
            const std::string text = part.is_string() ? part.get<std::string>() : TextOf(part, "value");
            if (text.empty())
                continue;
            // The line break goes only between parts that have text: "int x", "" and "doc" give
            // two lines, with no blank one between.
            if (!answer.text.empty())
                answer.text += "\n";
            answer.text += text;
        }
    return true;
}

// DocumentSymbol trees, flattened in their order with their depth; or the
// flat SymbolInformation list.
void ReadSymbols(const json& list, int depth, Answer& answer)
{
    for (const json& item : list) {
        if (!item.is_object())
            continue;
        Symbol symbol;
        symbol.name = TextOf(item, "name");
        symbol.detail = TextOf(item, "detail");
        symbol.kind = IntOf(item, "kind");
        symbol.depth = depth;
        Range range;
        // The tree form has selectionRange, the flat form has location; the first is preferred
        // when both can be read.
        if (item.contains("selectionRange") && ReadRange(item["selectionRange"], range)) {
            symbol.at = range.start;
        } else if (item.contains("location")) {
            Location location;
            if (!ReadLocation(item["location"], location))
                continue;
            symbol.at = location.range.start;
        } else {
            // Without a place the symbol is dropped, and its children with it, as they are read
            // only further down.
            continue;
        }
        // The parent goes in before its children, so a class at depth 0 is directly followed by
        // its members at depth 1. A reader of the flat list can rebuild the tree from order and
        // depth.
        answer.symbols.push_back(symbol);
        auto children = item.find("children");
        if (children != item.end() && children->is_array())
            ReadSymbols(*children, depth + 1, answer);
    }
}

} // namespace

// Defined here and only declared in the header, which keeps the JSON type out of the callers'
// includes.
class ParsedMessage {
public:
    json value;
};

// The delete must stand where the class is complete, which is why Parsed has a deleter of its own.
void ParsedMessageDeleter::operator()(ParsedMessage* message) const
{
    delete message;
}

Parsed ParseMessage(const std::string& body)
{
    Parsed parsed(new ParsedMessage);
    // The last argument turns exceptions off: bad text gives a discarded value, which is no
    // object, so the readers refuse it. The returned pointer is never null.
    parsed->value = json::parse(body, nullptr, false);
    return parsed;
}

std::string InitializeRequest(int id, const QString& root, unsigned long processId)
{
    // These choices fit the readers here: no snippets, so insert texts hold no placeholders;
    // symbols as trees, which ReadSymbols flattens; diagnostics with the version ReadDiagnostics
    // takes. Changing one means checking its reader.
    json capabilities = {
        {"textDocument",
         {{"synchronization", {{"didSave", false}, {"dynamicRegistration", false}}},
          {"completion",
           {{"completionItem", {{"snippetSupport", false}, {"documentationFormat", json::array({"plaintext"})}}},
            {"contextSupport", true}}},
          {"hover", {{"contentFormat", json::array({"plaintext"})}}},
          {"definition", {{"linkSupport", false}}},
          {"declaration", {{"linkSupport", false}}},
          {"references", json::object()},
          {"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}},
          {"publishDiagnostics", {{"relatedInformation", false}, {"versionSupport", true}}}}},
        {"general", {{"positionEncodings", json::array({"utf-8"})}}},
        // clangd's own name for the same wish: columns in UTF-8 bytes, as
        // the editor counts them.
        {"offsetEncoding", json::array({"utf-8"})}};
    json params = {{"processId", processId}, {"capabilities", capabilities}, {"clientInfo", {{"name", "Vantrel"}}}};
    if (root.GetLength() > 0) {
        params["rootUri"] = FileUri(root);
        params["workspaceFolders"] = json::array({{{"uri", FileUri(root)}, {"name", "solution"}}});
    } else {
        // The protocol wants the field even without a folder, as an explicit null.
        params["rootUri"] = nullptr;
    }
    return Message(Request(id, "initialize", params));
}

std::string InitializedNotification()
{
    // An empty object, since a default JSON value would be written as null.
    return Message(Notification("initialized", json::object()));
}

std::string DidOpen(const QString& path, int version, const std::string& text)
{
    json document = Document(path);
    const std::string file = Utf8Of(path);
    // The comparison is case-sensitive and needs a name before the ending: "main.c" is C, while
    // "main.h", "main.cpp" and "MAIN.C" go as C++.
    const bool c = file.size() > 2 && file.compare(file.size() - 2, 2, ".c") == 0;
    document["languageId"] = c ? "c" : "cpp";
    document["version"] = version;
    document["text"] = text;
    return Message(Notification("textDocument/didOpen", {{"textDocument", document}}));
}

// The protocol expects the version to grow with each change of an open file. A change entry
// without a range replaces the entire text.
std::string DidChange(const QString& path, int version, const std::string& text)
{
    json document = Document(path);
    document["version"] = version;
    return Message(Notification("textDocument/didChange",
                                {{"textDocument", document}, {"contentChanges", json::array({{{"text", text}}})}}));
}

std::string DidClose(const QString& path)
{
    return Message(Notification("textDocument/didClose", {{"textDocument", Document(path)}}));
}

std::string FileRequest(int id, RequestKind kind, const QString& path, Position at)
{
    json params = {{"textDocument", Document(path)}};
    // Line and column go out unconverted; this relies on the UTF-8 offsets asked for in
    // InitializeRequest.
    if (kind != RequestKind::Symbols)
        params["position"] = {{"line", at.line}, {"character", at.column}};
    if (kind == RequestKind::References)
        params["context"] = {{"includeDeclaration", true}};
    return Message(Request(id, MethodOf(kind), params));
}

// The id stands inside the params, so this remains a notification and gets no answer of its own.
std::string CancelNotification(int id)
{
    return Message(Notification("$/cancelRequest", {{"id", id}}));
}

std::string ShutdownRequest(int id)
{
    return Message(json{{"id", id}, {"method", "shutdown"}});
}

// By the protocol this follows the answer to the shutdown request.
std::string ExitNotification()
{
    return Message(json{{"method", "exit"}});
}

Incoming ReadIncoming(const std::string& body)
{
    // The temporary parsed message lives until the call returns, and the result holds copies, so
    // nothing refers to it afterwards.
    return ReadIncoming(*ParseMessage(body));
}

Incoming ReadIncoming(const ParsedMessage& parsed)
{
    Incoming incoming;
    const json& message = parsed.value;
    if (!message.is_object())
        return incoming;
    const bool hasId = message.contains("id") && !message["id"].is_null();
    incoming.method = TextOf(message, "method");
    // A method decides first, since a server request has both a method and an id. Its id is not
    // copied to the outline, as it may be a text; ReplyToServerRequest takes it from the message.
    if (!incoming.method.empty()) {
        incoming.type = hasId ? Incoming::ServerRequest : Incoming::Notification;
        return incoming;
    }
    if (!hasId || !message["id"].is_number_integer())
        return incoming;
    incoming.type = Incoming::Response;
    incoming.id = message["id"].get<int>();
    incoming.failed = message.contains("error");
    return incoming;
}

bool ReadResult(const std::string& body, RequestKind kind, Answer& answer)
{
    return ReadResult(*ParseMessage(body), kind, answer);
}

bool ReadResult(const ParsedMessage& parsed, RequestKind kind, Answer& answer)
{
    const json& message = parsed.value;
    // An error response has no result and ends here with false.
    if (!message.is_object() || !message.contains("result"))
        return false;
    const json& result = message["result"];
    switch (kind) {
    case RequestKind::Completion:
        return ReadCompletion(result, answer);
    case RequestKind::Definition:
    case RequestKind::Declaration:
    case RequestKind::References:
        return ReadLocations(result, answer);
    case RequestKind::Hover:
        return ReadHover(result, answer);
    case RequestKind::Symbols:
        if (result.is_null())
            return true;
        if (!result.is_array())
            return false;
        ReadSymbols(result, 0, answer);
        return true;
    }
    return false;
}

bool ReadDiagnostics(const std::string& body, Answer& answer)
{
    return ReadDiagnostics(*ParseMessage(body), answer);
}

bool ReadDiagnostics(const ParsedMessage& parsed, Answer& answer)
{
    const json& message = parsed.value;
    if (!message.is_object() || !message.contains("params") || !message["params"].is_object())
        return false;
    const json& params = message["params"];
    answer.path = PathOfUri(TextOf(params, "uri"));
    // -1 tells that the server named no version. Path and version are set before the checks below,
    // so they may be filled although the result is false.
    answer.version = IntOf(params, "version", -1);
    if (answer.path.GetLength() == 0 || !params.contains("diagnostics") || !params["diagnostics"].is_array())
        return false;
    // An empty list still gives true: it means the file has no problems now.
    for (const json& item : params["diagnostics"]) {
        Diagnostic diagnostic;
        if (!item.is_object() || !item.contains("range") || !ReadRange(item["range"], diagnostic.range))
            continue;
        const int severity = IntOf(item, "severity", 1);
        // A severity that is missing or outside 1 to 4, such as 7, is shown as an error.
        diagnostic.severity = severity >= 1 && severity <= 4 ? static_cast<Severity>(severity) : Severity::Error;
        diagnostic.message = TextOf(item, "message");
        answer.diagnostics.push_back(std::move(diagnostic));
    }
    return true;
}

std::string ReplyToServerRequest(const std::string& body)
{
    return ReplyToServerRequest(*ParseMessage(body));
}

std::string ReplyToServerRequest(const ParsedMessage& parsed)
{
    const json& message = parsed.value;
    if (!message.is_object() || !message.contains("id"))
        return std::string();
    // The id is copied as JSON, so a text id returns as text and the server can match it.
    return Message(json{{"id", message["id"]}, {"result", nullptr}});
}

void RankCompletions(std::vector<CompletionItem>& items)
{
    // Items without a rank keep their place after the ranked ones.
    std::stable_sort(items.begin(), items.end(), [](const CompletionItem& a, const CompletionItem& b) {
        // When just one has a rank, that one comes first; two without compare as equal, and the
        // stable sort keeps their order. "b", "", "a" become "a", "b", "".
        if (a.sortText.empty() != b.sortText.empty())
            return !a.sortText.empty();
        return a.sortText < b.sortText;
    });
}

} // namespace tools::lsp
