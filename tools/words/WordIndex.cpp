/*
 * Splits text into words with byte tables and keeps a count for each word in a sorted map. Count
 * applies a text to the map word by word, while CountAll gathers the whole text in a hash table
 * and then carries the totals over. Both Count and Merge go through Step, which drops a word once
 * its count is back at zero. Best relies on the map's order: it starts at the prefix's place and
 * reads on until a word no longer starts with it.
 */
#include "tools/words/WordIndex.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tools {

namespace {

// The characters that end a word: blank, tab, CR, LF and these.
const char kWordSeparators[] = " \t\r\n@#$%^&*~-=+()[]{}\\/.,:;'\"!?<>`|";
constexpr size_t kShortestWord = 3;
// How much text CountAll reads between two looks at its stop flag.
constexpr size_t kStopCheckBytes = 1 << 20;

struct CharacterKinds {
    bool separator[256] = {};
    bool word[256] = {};

    constexpr CharacterKinds()
    {
        for (const char* c = kWordSeparators; *c != '\0'; ++c)
            separator[(unsigned char)*c] = true;
        // Bytes from 0x80 up are word characters, so a UTF-8 letter of several bytes is never
        // split. Control characters end a word even where they are not separators.
        for (int c = 0x20; c < 256; ++c)
            word[c] = c != 0x7f && !separator[c];
    }
};
constexpr CharacterKinds kKinds;

unsigned char Lower(char c)
{
    const auto u = (unsigned char)c;
    return u >= 'A' && u <= 'Z' ? (unsigned char)(u | 0x20) : u;
}

// The next word of kShortestWord characters or more from at on; false when
// there is none. at ends up behind the word.
bool NextWord(std::string_view text, size_t& at, std::string_view& word)
{
    const size_t size = text.size();
    while (at < size) {
        while (at < size && !kKinds.word[(unsigned char)text[at]])
            ++at;
        const size_t start = at;
        while (at < size && kKinds.word[(unsigned char)text[at]])
            ++at;
        // A shorter run is passed over and the search goes on behind it: "a to the" yields only
        // "the".
        if (at - start >= kShortestWord) {
            word = text.substr(start, at - start);
            return true;
        }
    }
    return false;
}

bool StartsWithLower(std::string_view word, std::string_view lowerPrefix)
{
    if (word.size() < lowerPrefix.size())
        return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (Lower(word[i]) != (unsigned char)lowerPrefix[i])
            return false;
    }
    return true;
}

}  // namespace

bool WordIndex::IsSeparator(char c)
{
    return kKinds.separator[(unsigned char)c];
}

bool WordIndex::IsWordCharacter(char c)
{
    return kKinds.word[(unsigned char)c];
}

// The final byte comparison keeps words that differ only in case as separate keys: "Foo" comes
// before "foo", and both before "food".
bool WordIndex::CaseBlindOrder::operator()(std::string_view a, std::string_view b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return Lower(a[i]) < Lower(b[i]);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

void WordIndex::Step(std::string_view word, long step)
{
    const auto found = counts.find(word);
    if (found == counts.end()) {
        // A word not yet known is stored even with a negative step, so a removal recorded here can
        // cancel a count when the indexes are merged.
        counts.emplace(std::string(word), step);
        return;
    }
    found->second += step;
    if (found->second == 0)
        counts.erase(found);
}

void WordIndex::Count(std::string_view text, long step)
{
    size_t at = 0;
    std::string_view word;
    while (NextWord(text, at, word))
        Step(word, step);
}

void WordIndex::Merge(const WordIndex& changes)
{
    for (const auto& [word, count] : changes.counts)
        Step(word, count);
}

bool WordIndex::CountAll(std::string_view text, const std::atomic<bool>* stop)
{
    // Counting in a hash table and sorting once is far cheaper than finding
    // each word's place in the sorted index.
    std::unordered_map<std::string_view, long> seen;
    seen.reserve(1 << 14);
    size_t at = 0;
    size_t nextLook = kStopCheckBytes;
    std::string_view word;
    while (NextWord(text, at, word)) {
        ++seen[word];
        if (at >= nextLook) {
            // The map is not touched until the whole text is read, so stopping here leaves the
            // index as it was.
            if (stop != nullptr && stop->load(std::memory_order_relaxed))
                return false;
            nextLook = at + kStopCheckBytes;
        }
    }
    std::vector<std::pair<std::string_view, long>> sorted(seen.begin(), seen.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return CaseBlindOrder()(a.first, b.first); });
    const bool empty = counts.empty();
    for (const auto& [found, count] : sorted) {
        // The words arrive in the map's own order, so in an empty map each belongs at the end and
        // needs no lookup. Otherwise a word may already be there and its count must be added to.
        if (empty)
            counts.emplace_hint(counts.end(), std::string(found), count);
        else
            Step(found, count);
    }
    return true;
}

long WordIndex::CountOf(std::string_view word) const
{
    const auto found = counts.find(word);
    return found == counts.end() ? 0 : found->second;
}

std::vector<std::string> WordIndex::Best(std::string_view prefix, size_t limit, std::string_view skip) const
{
    // The lookup for "fo" starts behind "FO", which sorts before it, but loses nothing: words no
    // longer than the prefix are left out anyway.
    std::string lower(prefix.size(), '\0');
    for (size_t i = 0; i < prefix.size(); ++i)
        lower[i] = (char)Lower(prefix[i]);
    using Entry = Counter::const_iterator;
    // Serves as the less-than of both heap and sort, so the heap's front is the entry that all
    // others beat.
    const auto better = [](Entry a, Entry b) {
        if (a->first.size() != b->first.size())
            return a->first.size() < b->first.size();
        if (a->second != b->second)
            return a->second > b->second;
        return CaseBlindOrder()(a->first, b->first);
    };
    // With a limit, a heap of the best so far, the worst of them on top.
    std::vector<Entry> chosen;
    // The words that start with the prefix lie together from there on.
    for (auto at = counts.lower_bound(std::string_view(lower)); at != counts.end(); ++at) {
        const std::string& word = at->first;
        if (!StartsWithLower(word, lower))
            break;
        if (word.size() <= prefix.size() || at->second <= 0 || word == skip)
            continue;
        if (limit == 0) {
            chosen.push_back(at);
        } else if (chosen.size() < limit) {
            chosen.push_back(at);
            std::push_heap(chosen.begin(), chosen.end(), better);
        } else if (better(at, chosen.front())) {
            // Moves the worst entry to the back, where the new one replaces it. With prefix "fo"
            // and limit 2, "follower" and "format" are held when "forth" comes, and "follower"
            // goes.
            std::pop_heap(chosen.begin(), chosen.end(), better);
            chosen.back() = at;
            std::push_heap(chosen.begin(), chosen.end(), better);
        }
    }
    std::sort(chosen.begin(), chosen.end(), better);
    std::vector<std::string> words;
    words.reserve(chosen.size());
    for (const Entry& entry : chosen)
        words.push_back(entry->first);
    return words;
}

}  // namespace tools
