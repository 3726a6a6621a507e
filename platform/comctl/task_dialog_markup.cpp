// The task dialog's link markup: <a href="address">text</a> (any case, the
// address in double or single quotes). Everything outside the tags is text,
// shown as written; line breaks stay line breaks.
#include "platform/comctl/task_dialog_private.h"

#include "platform/qt/text.h"

#include <cwctype>

namespace platform::comctl {

namespace {

// LinkMarkupToHtml walks the text once, turning each complete link into an HTML anchor and
// escaping the rest. At each position ReadOpeningTag tries to read a tag; if that fails, the
// character stays in the pending plain text. Escaped is applied to plain text, link text and
// addresses alike, so only the tags built here reach Qt as HTML.
bool StartsWithNoCase(const std::wstring& text, size_t at, const wchar_t* word)
{
    // Only the text is lowered, so word must be given in lower case.
    for (size_t i = 0; word[i] != 0; ++i) {
        if (at + i >= text.size() || std::towlower(static_cast<wint_t>(text[at + i])) != static_cast<wint_t>(word[i]))
            return false;
    }
    return true;
}

// Reads <a ...href="x"...> at `at`; answers the tag's end and the address.
bool ReadOpeningTag(const std::wstring& text, size_t at, size_t& end, std::wstring& href)
{
    // The character after "<a" must be '>' or a space, so <abbr> is not taken for a link.
    if (!StartsWithNoCase(text, at, L"<a") || at + 2 >= text.size() ||
        (text[at + 2] != L'>' && !std::iswspace(static_cast<wint_t>(text[at + 2]))))
        return false;
    const size_t close = text.find(L'>', at);
    if (close == std::wstring::npos)
        return false;
    // A tag without href is still accepted, with an empty address.
    href.clear();
    for (size_t i = at + 2; i < close; ++i) {
        if (!StartsWithNoCase(text, i, L"href="))
            continue;
        // Skips the five characters of "href=". In <a href="x"> the quotes stand at 8 and 10,
        // giving the address "x" and an end of 12.
        const size_t quote = i + 5;
        if (quote >= close || (text[quote] != L'"' && text[quote] != L'\''))
            return false;
        const size_t last = text.find(text[quote], quote + 1);
        // An address whose closing quote lies beyond the first '>' is refused, and the tag is
        // shown as text.
        if (last == std::wstring::npos || last > close)
            return false;
        href = text.substr(quote + 1, last - quote - 1);
        break;
    }
    end = close + 1;
    return true;
}

QString Escaped(const std::wstring& text, size_t from, size_t to)
{
    QString out;
    for (size_t i = from; i < to; ++i) {
        const wchar_t c = text[i];
        // The CR of a CR LF pair is dropped so that the pair makes one break, not two.
        if (c == L'\r' && i + 1 < to && text[i + 1] == L'\n')
            continue;
        if (c == L'\n' || c == L'\r')
            out += QStringLiteral("<br>");
        else if (c == L'&')
            out += QStringLiteral("&amp;");
        else if (c == L'<')
            out += QStringLiteral("&lt;");
        else if (c == L'>')
            out += QStringLiteral("&gt;");
        else if (c == L'"')
            out += QStringLiteral("&quot;");
        else
            out += QChar(static_cast<char16_t>(c));
    }
    return out;
}

} // namespace

QString LinkMarkupToHtml(const std::wstring& text)
{
    QString html;
    size_t at = 0;
    // Start of the text not yet written out; it moves only when a link is complete.
    size_t plain = 0;
    while (at < text.size()) {
        size_t end = 0;
        std::wstring href;
        const size_t closing = ReadOpeningTag(text, at, end, href) ? text.find(L"</", end) : std::wstring::npos;
        // The first "</" after the tag must be "</a>", so a link with another closing tag inside
        // stays text.
        if (closing == std::wstring::npos || !StartsWithNoCase(text, closing, L"</a>")) {
            ++at;
            continue;
        }
        html += Escaped(text, plain, at);
        html += QStringLiteral("<a href=\"") + Escaped(href, 0, href.size()) + QStringLiteral("\">");
        html += Escaped(text, end, closing) + QStringLiteral("</a>");
        // Four is the length of "</a>". In See <a href="x">it</a>. the tag starts at 4, its text
        // at 16 and the closing tag at 18, so scanning goes on at 22 with the full stop.
        at = plain = closing + 4;
    }
    html += Escaped(text, plain, text.size());
    return html;
}

} // namespace platform::comctl
