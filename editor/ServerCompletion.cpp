/*
 * Shows a server's items in the component's autocompletion list and puts in the chosen one itself.
 * Show keeps the items and the word's start; OnSelection later finds the item by its label and
 * replaces the text from that start to the caret. The showing flag links the two, so a shown list
 * has at most one choice handled.
 */
#include "editor/ServerCompletion.h"

#include <cstring>
#include <string>

namespace editor {

namespace {

// Items are joined with this; labels hold blanks.
const char kSeparator = '\n';

bool IsFunction(int kind)
{
    return kind == 2 || kind == 3 || kind == 4;
}

}  // namespace

bool ServerCompletion::Show(std::vector<tools::lsp::CompletionItem> list, Sci_Position wordStart)
{
    const Sci_Position caret = control.Send(SCI_GETCURRENTPOS);
    if (list.empty() || caret < wordStart ||
        control.Send(SCI_LINEFROMPOSITION, (WPARAM)caret) != control.Send(SCI_LINEFROMPOSITION, (WPARAM)wordStart))
        return false;
    std::string text;
    for (const tools::lsp::CompletionItem& item : list) {
        if (!text.empty())
            text += kSeparator;
        text += item.label;
    }
    items = std::move(list);
    start = wordStart;
    control.Send(SCI_AUTOCCANCEL);
    control.Send(SCI_AUTOCSETIGNORECASE, 1);
    control.Send(SCI_AUTOCSETSEPARATOR, (WPARAM)kSeparator);
    control.Send(SCI_AUTOCSETFILLUPS, 0, (LPARAM) "\t\r\n");
    control.Send(SCI_AUTOCSETCHOOSESINGLE, 0);
    // The server's order, not the alphabet's.
    control.Send(SCI_AUTOCSETORDER, SC_ORDER_CUSTOM);
    // The length tells the component how many bytes before the caret are already typed.
    control.Send(SCI_AUTOCSHOW, (WPARAM)(caret - wordStart), (LPARAM)text.c_str());
    // The component may open no list, for example when nothing matches the typed text, so its
    // state is asked.
    showing = control.Send(SCI_AUTOCACTIVE) != 0;
    return showing;
}

bool ServerCompletion::OnSelection(const char* label)
{
    if (!showing || label == nullptr)
        return false;
    showing = false;
    const tools::lsp::CompletionItem* chosen = nullptr;
    for (const tools::lsp::CompletionItem& item : items)
        if (item.label == label) {
            chosen = &item;
            break;
        }
    if (chosen == nullptr)
        return false;
    // The component would put in the label, parameters and all.
    control.Send(SCI_AUTOCCANCEL);
    const Sci_Position caret = control.Send(SCI_GETCURRENTPOS);
    std::string text = chosen->insertText;
    // An include's closing > or " may be there already.
    const char after = static_cast<char>(control.Send(SCI_GETCHARAT, (WPARAM)caret));
    // With > after the caret, vector> goes in as vector, so the bracket is not doubled.
    if (!text.empty() && (text.back() == '>' || text.back() == '"') && after == text.back())
        text.pop_back();
    const bool function = IsFunction(chosen->kind) && after != '(';
    // A label of size() leaves the caret after the parentheses; push_back(const int &x) leaves it
    // between them.
    const bool arguments = function && std::strstr(chosen->label.c_str(), "()") == nullptr;
    if (function)
        text += "()";
    // Grouped so that a single undo brings back the typed word.
    control.Send(SCI_BEGINUNDOACTION);
    control.Send(SCI_SETSEL, (WPARAM)start, caret);
    control.Send(SCI_REPLACESEL, 0, (LPARAM)text.c_str());
    if (arguments) {
        const Sci_Position end = control.Send(SCI_GETCURRENTPOS);
        control.Send(SCI_SETSEL, (WPARAM)(end - 1), end - 1);
    }
    control.Send(SCI_ENDUNDOACTION);
    return true;
}

}  // namespace editor
