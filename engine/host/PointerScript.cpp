/*
 * Turns script text into one list per kind of event, each sorted by frame. ParseInput cuts the
 * text into lines, drops comments, splits each line into words and picks a line form by the second
 * word; the helpers above it check and convert the words of one form. They share `fail`, which
 * throws a ScriptError naming source and line, and the code after a `fail` call counts on it not
 * returning. One bad line therefore ends the whole parse and no partial script comes back.
 * LastFrame relies on the sorting done at the end of ParseInput.
 */
#include "engine/host/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/TextNumber.h"

namespace engine {

namespace {

// The words are views into the script text, not copies, so they are valid only as long as that
// text is. A carriage return counts as a blank, so lines ending in "\r\n" read the same as those
// ending in "\n".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of a line leave `start` at the line's end; without this check they
        // would add an empty word and upset the word counts below.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<PointerEvent::Kind> KindNamed(std::string_view word) {
    if (word == "down") return PointerEvent::Kind::Down;
    if (word == "move") return PointerEvent::Kind::Move;
    if (word == "up") return PointerEvent::Kind::Up;
    if (word == "cancel") return PointerEvent::Kind::Cancel;
    return std::nullopt;
}

// The frame a line starts with; `fail` throws for anything else.
template <class Fail>
std::int64_t FrameNumber(std::string_view word, Fail fail) {
    const auto frame = TextNumber::ParseWhole(word, 1, std::numeric_limits<std::int64_t>::max());
    if (frame.status != TextNumber::Status::Ok) fail("the frame must be a whole number from 1 on, not \"" + std::string(word) + "\"");
    return frame.value;
}

// The words from `first` on, joined by single spaces.
std::string JoinedFrom(const std::vector<std::string_view>& words, std::size_t first) {
    // Runs of blanks were lost in Words, so "Pause   Button" comes out as "Pause Button"; a name
    // with two spaces in a row can't be written in a script.
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) text += ' ';
        text += words[i];
    }
    return text;
}

// "<frame> key down|up <name...>": key names may hold a space ("left shift").
template <class Fail>
ScriptedKeyEvent ParseKeyLine(const std::vector<std::string_view>& words, Fail fail) {
    // Four words is the least, not the exact count: in "5 key down left shift" the words from the
    // fourth on give the name "left shift".
    if (words.size() < 4) fail("expected \"<frame> key down|up <key name>\"");
    const std::int64_t frame = FrameNumber(words[0], fail);
    if (words[2] != "down" && words[2] != "up") fail("a key goes \"down\" or \"up\", not \"" + std::string(words[2]) + "\"");
    const std::string name = JoinedFrom(words, 3);
    const auto key = KeyCodeFromName(name);
    if (!key) fail("unknown key \"" + name + "\"");
    return {frame, *key, words[2] == "down"};
}

// "<frame> click <path...>": names in a path may hold a space ("Pause Button").
template <class Fail>
ScriptedClick ParseClickLine(const std::vector<std::string_view>& words, std::string where, Fail fail) {
    if (words.size() < 3) fail("expected \"<frame> click <object path>\"");
    const std::int64_t frame = FrameNumber(words[0], fail);
    return {frame, JoinedFrom(words, 2), std::move(where)};
}

// "<frame> screen <width> <height> [insets <left> <right> <top> <bottom>] [drag <units>]".
template <class Fail>
ScriptedScreenSize ParseScreenLine(const std::vector<std::string_view>& words, Fail fail) {
    const char* const FORM =
        "expected \"<frame> screen <width> <height>\", then optionally \"insets <left> <right> <top> <bottom>\" and \"drag <units>\"";
    if (words.size() < 4) fail(FORM);
    const std::int64_t frame = FrameNumber(words[0], fail);
    const auto width = TextNumber::ParseWhole(words[2], 1, PointerScript::MAX_SCREEN_SIDE);
    const auto height = TextNumber::ParseWhole(words[3], 1, PointerScript::MAX_SCREEN_SIDE);
    if (width.status != TextNumber::Status::Ok || height.status != TextNumber::Status::Ok) {
        fail("the screen size must be two whole numbers from 1 to " + std::to_string(PointerScript::MAX_SCREEN_SIDE) + ", not \"" +
             std::string(words[2]) + " " + std::string(words[3]) + "\"");
    }
    ScriptedScreenSize screen;
    screen.frame = frame;
    screen.width = static_cast<int>(width.value);
    screen.height = static_cast<int>(height.value);
    // Past the largest screen side no inset or factor could have been recorded.
    const std::string most = std::to_string(PointerScript::MAX_SCREEN_SIDE);
    // Reads one inset or drag factor. The negated comparison also turns away a NaN, which compares
    // false with everything, and `low` is tested first so that an empty `value` is never read.
    auto number = [&fail](std::string_view word, bool zeroAllowed, const std::string& what) {
        const auto value = TextNumber::ParseReal(word);
        const bool low = !value || !(zeroAllowed ? *value >= 0.0 : *value > 0.0);
        if (low || *value > PointerScript::MAX_SCREEN_SIDE) fail(what + ", not \"" + std::string(word) + "\"");
        return static_cast<float>(*value);
    };
    const std::string inset = "an inset must be a number from 0 to " + most;
    // `next` is the first word not yet used. "10 screen 800 600 insets 0 0 20 10 drag 2" has 11
    // words: it goes from 4 to 9 after the insets and to 11 after the drag units.
    std::size_t next = 4;
    if (next < words.size() && words[next] == "insets") {
        if (words.size() < next + 5) fail(FORM);
        screen.insets = {number(words[next + 1], true, inset), number(words[next + 2], true, inset), number(words[next + 3], true, inset),
                         number(words[next + 4], true, inset)};
        next += 5;
    }
    if (next < words.size() && words[next] == "drag") {
        if (words.size() < next + 2) fail(FORM);
        screen.dragUnitsPerPixel = number(words[next + 1], false, "the drag units of a pixel must be a number above 0, at most " + most);
        next += 2;
    }
    // Words left over mean an unknown word, a surplus value or the groups in the wrong order: with
    // "drag 2" before "insets", `next` stops at 6 and the line is refused.
    if (next != words.size()) fail(FORM);
    return screen;
}

}  // namespace

InputScript PointerScript::ParseInput(std::string_view text, const std::string& sourceName) {
    InputScript script;
    std::vector<ScriptedPointerEvent>& events = script.pointers;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the source.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Then `end` is npos and `end + 1` would wrap to 0,
        // giving the same text again without end, so the rest is set to empty instead.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A "#" cuts the line wherever it stands, even inside a name, so no key name or object
        // path can contain one.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        const std::string where = sourceName + ":" + std::to_string(number);
        auto fail = [&where](const std::string& what) { throw ScriptError(where + ": " + what); };
        // The forms with a keyword are tried before the five-word check below, because their word
        // counts differ; what is left over is taken for a pointer line.
        if (words.size() >= 2 && words[1] == "key") {
            script.keys.push_back(ParseKeyLine(words, fail));
            continue;
        }
        if (words.size() >= 2 && words[1] == "click") {
            script.clicks.push_back(ParseClickLine(words, where, fail));
            continue;
        }
        if (words.size() >= 2 && words[1] == "screen") {
            script.screenSizes.push_back(ParseScreenLine(words, fail));
            continue;
        }
        if (words.size() >= 2 && words[1] == "reload") {
            if (words.size() != 2) fail("expected \"<frame> reload\"");
            script.reloads.push_back({FrameNumber(words[0], fail)});
            continue;
        }
        const bool timeLine = words.size() >= 2 && words[1] == "time";
        // A time line skips this check so that a wrong word count gets the message of its own form
        // further down.
        if (!timeLine && words.size() != 5) fail("expected \"<frame> down|move|up|cancel <pointer> <x> <y>\"");
        const std::int64_t frame = FrameNumber(words[0], fail);
        if (timeLine) {
            const auto seconds = words.size() == 3 ? TextNumber::ParseReal(words[2]) : std::nullopt;
            // A frame of no time, or of more than the clock takes, can't have been recorded.
            if (!seconds || !(*seconds > 0.0) || *seconds > 3600.0) fail("expected \"<frame> time <seconds>\" with seconds above 0");
            script.frameTimes.push_back({frame, static_cast<float>(*seconds)});
            continue;
        }
        const auto kind = KindNamed(words[1]);
        if (!kind) fail("unknown pointer event \"" + std::string(words[1]) + "\" (down, move, up or cancel)");
        // The upper limit is that of int, so the cast below keeps the value.
        const auto pointer = TextNumber::ParseWhole(words[2], 0, std::numeric_limits<int>::max());
        if (pointer.status != TextNumber::Status::Ok)
            fail("the pointer must be a whole number from 0 on, not \"" + std::string(words[2]) + "\"");
        const auto x = TextNumber::ParseReal(words[3]);
        const auto y = TextNumber::ParseReal(words[4]);
        // Anything beyond the range of float is refused before the narrowing below, and a NaN
        // fails the comparison too. Negative positions pass.
        auto screenNumber = [](const std::optional<double>& v) { return v && std::fabs(*v) <= std::numeric_limits<float>::max(); };
        if (!screenNumber(x) || !screenNumber(y))
            fail("the position must be two numbers, not \"" + std::string(words[3]) + " " + std::string(words[4]) + "\"");

        ScriptedPointerEvent e;
        e.frame = frame;
        e.event = {*kind, static_cast<int>(pointer.value), Vec2(static_cast<float>(*x), static_cast<float>(*y))};
        events.push_back(e);
    }
    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // Lines may stand in any frame order, but readers walk these lists by index and stop at the
    // first later frame. The sort must be stable: "7 down", "3 move", "7 up" becomes 3 move, 7
    // down, 7 up, with the press still before its release.
    std::stable_sort(events.begin(), events.end(), byFrame);
    std::stable_sort(script.keys.begin(), script.keys.end(), byFrame);
    std::stable_sort(script.clicks.begin(), script.clicks.end(), byFrame);
    std::stable_sort(script.screenSizes.begin(), script.screenSizes.end(), byFrame);
    std::stable_sort(script.frameTimes.begin(), script.frameTimes.end(), byFrame);
    std::stable_sort(script.reloads.begin(), script.reloads.end(), byFrame);
    return script;
}

std::int64_t InputScript::LastFrame() const {
    std::int64_t last = 0;
    // Each list is in frame order: its last entry is its latest.
    const auto after = [&last](const auto& list) {
        if (!list.empty()) last = std::max(last, list.back().frame);
    };
    // Every list has to be named here; one left out could end a replay before its last entries are
    // fed.
    after(pointers);
    after(keys);
    after(frameTimes);
    after(clicks);
    after(screenSizes);
    after(reloads);
    return last;
}

}  // namespace engine
