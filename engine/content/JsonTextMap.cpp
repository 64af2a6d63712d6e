#include "engine/content/JsonTextMap.h"

#include <stdexcept>

#include "engine/content/ContentText.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/TextPlace.h"

namespace engine {

namespace {
// As deep as the parser lets a text be, so that every text it accepts can be mapped.
constexpr std::size_t MAX_DEPTH = JsonText::MAX_DEPTH;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

JsonTextMap::JsonTextMap(std::string_view text) : _text(text) {
    // A byte order mark in front is read past, as the parser does; offsets stay the text's own.
    const std::size_t begin = SkipSpace(_text.starts_with(TextPlace::BYTE_ORDER_MARK) ? TextPlace::BYTE_ORDER_MARK.size() : 0);
    const std::size_t end = SkipSpace(ReadValue(begin, begin, "", 0));
    if (end != _text.size()) Fail(end, "text after the document");
}

const JsonTextMap::Value* JsonTextMap::Find(const std::string& pointer) const {
    const auto found = _values.find(pointer);
    // The pointer belongs to the map and lasts as long as the map does.
    return found == _values.end() ? nullptr : &found->second;
}

std::size_t JsonTextMap::StartOf(const std::string& pointer) const {
    // Steps are parted by "/" alone: one inside a key is written "~1".
    std::string at = pointer;
    for (;;) {
        if (const Value* value = Find(at)) return value->keyBegin;
        const std::size_t lastStep = at.rfind('/');
        if (lastStep == std::string::npos) return 0;
        at.erase(lastStep);
    }
}

void JsonTextMap::Fail(std::size_t at, const std::string& what) const {
    throw std::runtime_error("malformed JSON at byte " + std::to_string(at) + ": " + what);
}

std::size_t JsonTextMap::SkipSpace(std::size_t at) const {
    while (at < _text.size() && IsSpace(_text[at])) ++at;
    return at;
}

// Only the escapes that can stand for the key's own characters matter here: "\/" and "\""
// decode, a "\u" escape is kept as written (keys of content files are plain names).
std::size_t JsonTextMap::ReadString(std::size_t at, std::string* decoded) const {
    if (at >= _text.size() || _text[at] != '"') Fail(at, "expected a text");
    ++at;
    while (at < _text.size() && _text[at] != '"') {
        if (_text[at] == '\\') {
            if (at + 1 >= _text.size()) Fail(at, "an unfinished escape");
            const char escaped = _text[at + 1];
            if (decoded) {
                if (escaped == 'u') {
                    // Copies the backslash and the u; the hex digits after them are then added by
                    // the loop as ordinary characters.
                    decoded->append(_text.substr(at, 2));
                } else {
                    static constexpr std::string_view FROM = "bfnrt", TO = "\b\f\n\r\t";
                    const std::size_t named = FROM.find(escaped);
                    decoded->push_back(named == std::string_view::npos ? escaped : TO[named]);
                }
            }
            // Stepping over both bytes keeps an escaped quote from ending the text.
            at += 2;
            continue;
        }
        if (decoded) decoded->push_back(_text[at]);
        ++at;
    }
    if (at >= _text.size()) Fail(at, "an unfinished text");
    return at + 1;
}

std::size_t JsonTextMap::ReadValue(std::size_t at, std::size_t keyBegin, const std::string& pointer, std::size_t depth) {
    if (at >= _text.size()) Fail(at, "expected a value");
    // Reading recurses once per bracket: a bound keeps the stack safe.
    if (depth > MAX_DEPTH) Fail(at, "nested too deeply");
    Value value;
    value.begin = at;
    value.keyBegin = keyBegin;
    const char open = _text[at];
    if (open == '"') {
        value.end = ReadString(at, nullptr);
    } else if (open == '{' || open == '[') {
        value.kind = open;
        const char close = open == '{' ? '}' : ']';
        std::size_t leadBegin = at + 1;
        at = SkipSpace(at + 1);
        if (at < _text.size() && _text[at] == close) {
            value.end = at + 1;
        } else {
            for (;;) {
                std::string lead(_text.substr(leadBegin, at - leadBegin));
                const std::size_t itemBegin = at;
                std::string step;
                if (open == '{') {
                    std::string key;
                    at = SkipSpace(ReadString(at, &key));
                    if (at >= _text.size() || _text[at] != ':') Fail(at, "expected a colon");
                    at = SkipSpace(at + 1);
                    step = content_text::PointerStep(key);
                } else {
                    step = "/" + std::to_string(value.count);
                }
                at = ReadValue(at, itemBegin, pointer + step, depth + 1);
                value.lastBegin = itemBegin;
                value.lastEnd = at;
                value.lastLead = std::move(lead);
                ++value.count;
                at = SkipSpace(at);
                if (at < _text.size() && _text[at] == ',') {
                    leadBegin = at + 1;
                    at = SkipSpace(at + 1);
                    continue;
                }
                if (at < _text.size() && _text[at] == close) break;
                Fail(at, std::string("expected a comma or ") + close);
            }
            value.end = at + 1;
        }
    } else {
        // A number or a literal: up to the next delimiter.
        while (at < _text.size() && !IsSpace(_text[at]) && _text[at] != ',' && _text[at] != ']' && _text[at] != '}') ++at;
        if (at == value.begin) Fail(at, "expected a value");
        value.end = at;
    }
    const std::size_t end = value.end;
    _values[pointer] = std::move(value);
    return end;
}

}  // namespace engine
