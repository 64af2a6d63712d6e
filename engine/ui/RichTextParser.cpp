/*
 * Splits text into runs of one style in a single scan from left to right. Each "<" is tried as a
 * tag up to the next ">": a tag that is understood changes the parser's open-tag state and adds no
 * text, while anything else is appended character by character. Append() works out the style from
 * that state and starts a run only when it differs from the last run's. The value readers return
 * nothing on bad input, which turns an opening tag back into plain text.
 */
#include "engine/ui/RichTextParser.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "engine/platform/TextNumber.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    ColorRGBA color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},  {"white", {1.0f, 1.0f, 1.0f, 1.0f}},   {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},  {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},    {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},   {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}}, {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
    {"purple", {0.5f, 0.0f, 0.5f, 1.0f}}, {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},    {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 give
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    // Only one matching pair comes off. The size check keeps a lone quote from counting as both
    // ends, and spaces inside the quotes stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view text) { return TextNumber::ParseFloat(text); }

// A font size as the size tag writes it, against the size in force.
std::optional<float> ParseSize(std::string_view value, float current) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    std::optional<float> size;
    // With 40 in force, 150% gives 60, +10 gives 50, -10 gives 30 and a bare 24 gives 24.
    if (value.back() == '%') {
        if (auto percent = ParseNumber(value.substr(0, value.size() - 1))) size = current * *percent / 100.0f;
    } else if (value.front() == '+' || value.front() == '-') {
        if (auto delta = ParseNumber(value.substr(1))) size = current + (value.front() == '+' ? *delta : -*delta);
    } else {
        size = ParseNumber(value);
    }
    // Written as a negated test so that NaN is refused as well; -50 against 40 would give -10 and
    // is refused too.
    if (!size || !(*size >= 0.0f)) return std::nullopt;
    return size;
}

// The values of open tags of one kind. The first few are kept in place: tags seldom nest deeper,
// and text read again and again should not allocate for them.
template <class T>
class TagStack {
public:
    void Push(const T& value) {
        if (_size < INLINE) {
            _inline[_size] = value;
        } else {
            _deeper.push_back(value);
        }
        ++_size;
    }
    void Pop() {
        // _size still counts the value being removed: with nine open the ninth is in _deeper, with
        // eight the last sits in place and is simply forgotten. Pop() and Top() need a stack that
        // isn't empty, which the callers check first.
        if (_size > INLINE) _deeper.pop_back();
        --_size;
    }
    bool Empty() const { return _size == 0; }
    const T& Top() const { return _size > INLINE ? _deeper.back() : _inline[_size - 1]; }

private:
    static constexpr std::size_t INLINE = 8;
    std::array<T, INLINE> _inline {};
    std::vector<T> _deeper;
    std::size_t _size = 0;
};

// One object serves one parse, as Run() doesn't reset the counts or stacks. The caller's list is
// held by reference and must outlive the parser.
class Parser {
public:
    Parser(const TextStyle& base, std::vector<TextRun>& runs) : _base(base), _runs(runs) {}

    void Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                // A refused tag costs only its "<": the scan goes on at the next character. So in
                // "1 < 2" followed by a bold tag, the first sign reaches to that tag's end and is
                // refused, yet the bold tag still works.
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        // Drops what a longer earlier parse left behind; empty text leaves no runs.
        _runs.resize(_count);
    }

private:
    TextStyle Current() const {
        TextStyle style = _base;
        if (!_colors.Empty()) style.color = _colors.Top();
        if (!_sizes.Empty()) style.size = _sizes.Top();
        // Depths are counted, so after two nested bold tags the first closing tag leaves the text
        // bold.
        style.bold = _bold > 0;
        style.italic = _italic > 0;
        return style;
    }

    // Runs already in the list before this parse are written over, keeping their text's storage.
    void Append(char c) {
        const TextStyle style = Current();
        // The comparison is with the last run written, so a tag pair with nothing inside it
        // doesn't split the text around it.
        if (_count == 0 || !(_runs[_count - 1].style == style)) {
            if (_count == _runs.size()) _runs.emplace_back();
            _runs[_count].text.clear();
            _runs[_count].style = style;
            ++_count;
        }
        _runs[_count - 1].text.push_back(c);
    }

    // True when `body` (the text between the signs) is a tag this parser understands.
    bool ApplyTag(std::string_view body) {
        // The slash must come first in the body: a space after it is trimmed away below, but a
        // space before it makes the name "/b", which is refused.
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        const std::size_t equals = body.find('=');
        // Without an equals sign the position is npos, and substr then takes the whole body.
        const std::string name = Lower(Trim(body.substr(0, equals)));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;

        if (name == "b" || name == "i") {
            if (hasValue) return false;
            int& depth = name == "b" ? _bold : _italic;
            if (closing) {
                if (depth > 0) --depth;
            } else {
                ++depth;
            }
            return true;
        }
        if (name == "color") return StackTag(_colors, closing, hasValue, RichTextParser::ParseColor(value));
        // Relative sizes build on the innermost open size: 50% inside 50% of 40 gives 10. A
        // closing tag has its value read too, but StackTag ignores the result.
        if (name == "size") return StackTag(_sizes, closing, hasValue, ParseSize(value, Current().size));
        return false;
    }

    // A tag with a value that holds until its closing tag: opening pushes the value, closing pops.
    template <class T>
    static bool StackTag(TagStack<T>& stack, bool closing, bool hasValue, const std::optional<T>& value) {
        if (closing) {
            // A closing tag that carries a value is shown as text and closes nothing.
            if (hasValue) return false;
            if (!stack.Empty()) stack.Pop();
            return true;
        }
        if (!hasValue || !value) return false;
        stack.Push(*value);
        return true;
    }

    TextStyle _base;
    std::vector<TextRun>& _runs;
    std::size_t _count = 0;  // runs of this parse so far
    TagStack<ColorRGBA> _colors;
    TagStack<float> _sizes;
    int _bold = 0;
    int _italic = 0;
};

}  // namespace

std::vector<TextRun> RichTextParser::Parse(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Parse(text, base, runs);
    return runs;
}

void RichTextParser::Parse(std::string_view text, const TextStyle& base, std::vector<TextRun>& runs) { Parser(base, runs).Run(text); }

std::optional<ColorRGBA> RichTextParser::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        const std::string name = Lower(value);
        for (const NamedColor& named : NAMED_COLORS) {
            if (named.name == name) return named.color;
        }
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    // Checking every digit first means the conversions below never meet HexDigit's -1.
    for (char c : digits) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (digits.size() == 3 || digits.size() == 4) {
        // Times 17 repeats the digit, as short colours mean: f becomes 255 and 8 becomes 136, the
        // same as 88. Without a fourth digit, alpha stays 1.
        for (std::size_t k = 0; k < digits.size(); ++k) channels[k] = static_cast<float>(HexDigit(digits[k]) * 17) / 255.0f;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (std::size_t k = 0; k < digits.size() / 2; ++k) {
            channels[k] = static_cast<float>(HexDigit(digits[2 * k]) * 16 + HexDigit(digits[2 * k + 1])) / 255.0f;
        }
    } else {
        return std::nullopt;
    }
    return ColorRGBA{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
