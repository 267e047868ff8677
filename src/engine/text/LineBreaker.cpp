/*
 * Turns a paragraph of UTF-8 into the byte offsets before which a line may start, in ascending
 * order. Breaks decodes the text and tests each character against its left neighbour, which
 * settles spaces and CJK. Thai words cannot be told from two neighbours, so a second pass hands
 * each run of Thai to libthai and adds the word starts it finds. The marked indices then become
 * byte offsets. Decoded characters and marks stay in thread-local vectors, and one dictionary
 * serves all callers.
 */
#include "engine/text/LineBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

}  // namespace

// closing marks and small kana never start a line
bool LineBreaker::NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！ー）」』】〕〉》〗〙〟’”｠»ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッ"
        U"ャュョヮヵヶ々〻゠〜"
        U",.:;!?)]}%";
    return kSet.find(c) != std::u32string_view::npos;
}

namespace {

// opening marks never end a line
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"（「『【〔〈《〖〘〝‘“｟«([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// katakana and its long-vowel mark: a loanword ("コンティニュー") stays whole on its line
bool IsKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

// The order of the tests matters: U+3000 is both a space and CJK, and has to be treated as a space
// first or it could start a line.
bool BreakAllowed(char32_t previous, char32_t current) {
    if (LineBreaker::IsSpace(current)) {
        return false;  // spaces stay at the end of the line they follow
    }
    if (LineBreaker::IsSpace(previous)) {
        return true;
    }
    // The middle dot lies inside the katakana block, so it is excluded here: in "ア・イ" the last
    // rule then allows a break after the dot but not before it.
    if (IsKatakana(previous) && IsKatakana(current) && previous != U'・' && current != U'・') {
        return false;
    }
    // One CJK side is enough, so "A漢" may break, while two Latin letters fail both tests and stay
    // together.
    return (LineBreaker::IsCjk(previous) || LineBreaker::IsCjk(current)) &&
           !LineBreaker::NeverStartsLine(current) && !NoBreakAfter(previous);
}

struct ThBrkDeleter {
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

// the dictionary loads once; nullptr when libthai's data is missing
ThBrk* SharedThaiBreaker() {
    static const std::unique_ptr<ThBrk, ThBrkDeleter> breaker = [] {
        ThBrk* brk = th_brk_new(nullptr);
        if (brk == nullptr) {
            Debug::LogWarning("libthai's dictionary did not load: Thai lines break anywhere");
        }
        return std::unique_ptr<ThBrk, ThBrkDeleter>(brk);
    }();
    return breaker.get();
}

// word starts inside one run of Thai characters, as indices into the run
std::vector<int> ThaiWordStarts(const std::vector<Utf8::Character>& chars, size_t first,
                                size_t end) {
    ThBrk* brk = SharedThaiBreaker();
    if (brk == nullptr || end - first < 2) {
        return {};
    }
    std::vector<thwchar_t> run;
    run.reserve(end - first + 1);
    for (size_t i = first; i < end; ++i) {
        run.push_back(static_cast<thwchar_t>(chars[i].code));
    }
    // libthai reads up to a terminating zero. A run of n characters has at most n - 1 inner
    // breaks, so n positions are enough.
    run.push_back(0);
    std::vector<int> positions(end - first);
    const int found = th_brk_wc_find_breaks(brk, run.data(), positions.data(), positions.size());
    positions.resize(static_cast<size_t>(std::max(0, found)));
    return positions;
}

}  // namespace

bool LineBreaker::IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

bool LineBreaker::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::uint32_t> LineBreaker::Breaks(std::string_view paragraph) {
    std::vector<std::uint32_t> breaks;
    Breaks(paragraph, breaks);
    return breaks;
}

void LineBreaker::Breaks(std::string_view paragraph, std::vector<std::uint32_t>& breaks) {
    // kept from one call to the next: a label that changes every frame allocates nothing
    thread_local std::vector<Utf8::Character> chars;
    thread_local std::vector<bool> allowed;
    Utf8::Decode(paragraph, chars);
    allowed.assign(chars.size(), false);
    for (size_t i = 1; i < chars.size(); ++i) {
        allowed[i] = BreakAllowed(chars[i - 1].code, chars[i].code);
    }
    for (size_t i = 0; i < chars.size();) {
        if (!IsThai(chars[i].code)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < chars.size() && IsThai(chars[end].code)) {
            ++end;
        }
        for (const int start : ThaiWordStarts(chars, i, end)) {
            // Only starts strictly inside the run count; its edges keep the answer of the
            // neighbour test. A start of 4 in a run beginning at index 3 marks index 7.
            if (start > 0 && i + static_cast<size_t>(start) < end) {
                allowed[i + static_cast<size_t>(start)] = true;
            }
        }
        i = end;
    }
    breaks.clear();
    for (size_t i = 1; i < chars.size(); ++i) {
        if (allowed[i]) {
            breaks.push_back(chars[i].offset);
        }
    }
}

}  // namespace engine
