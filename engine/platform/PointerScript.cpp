/*
 * Turns script text into pointer events sorted by frame and, on request, a list of frame times.
 * Parse takes the text line by line, drops comments, splits the rest with Words and checks the
 * fields through KindNamed and TextNumber. The first bad field throws, so no events are returned
 * from a faulty script, though frame times read before it are already in the caller's vector.
 */
#include "engine/platform/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/TextNumber.h"

namespace engine {

namespace {

// The words are views into the line and hold only as long as the script text does. Counting '\r'
// as a blank lets scripts with "\r\n" line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<PointerEvent::Kind> KindNamed(std::string_view word) {
    if (word == "down") return PointerEvent::Kind::Down;
    if (word == "move") return PointerEvent::Kind::Move;
    if (word == "up") return PointerEvent::Kind::Up;
    return std::nullopt;
}

}  // namespace

std::vector<ScriptedPointerEvent> PointerScript::Parse(std::string_view text, const std::string& sourceName,
                                                       std::vector<ScriptedFrameTime>* frameTimes) {
    std::vector<ScriptedPointerEvent> events;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number in a message matches the line in an
        // editor.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        // Throws and so never returns, which is why the values checked below are used without a
        // further test.
        auto fail = [&where](const std::string& what) { throw ScriptError(where + what); };
        // Decided before the count of five, so that "7 time" is told about the missing seconds.
        const bool timeLine = words.size() >= 2 && words[1] == "time";
        if (!timeLine && words.size() != 5) fail("expected \"<frame> down|move|up <pointer> <x> <y>\"");
        const auto frame = TextNumber::ParseWhole(words[0], 1, std::numeric_limits<std::int64_t>::max());
        if (frame.status != TextNumber::Status::Ok)
            fail("the frame must be a whole number from 1 on, not \"" + std::string(words[0]) + "\"");
        if (timeLine) {
            const auto seconds = words.size() == 3 ? TextNumber::ParseReal(words[2]) : std::nullopt;
            // A frame of no time, or of more than the clock takes, can't have been recorded.
            if (!seconds || !(*seconds > 0.0) || *seconds > 3600.0) fail("expected \"<frame> time <seconds>\" with seconds above 0");
            if (frameTimes) frameTimes->push_back({frame.value, static_cast<float>(*seconds)});
            continue;
        }
        const auto kind = KindNamed(words[1]);
        if (!kind) fail("unknown pointer event \"" + std::string(words[1]) + "\" (down, move or up)");
        // Capped at int's maximum so that the cast to int below keeps the value.
        const auto pointer = TextNumber::ParseWhole(words[2], 0, std::numeric_limits<int>::max());
        if (pointer.status != TextNumber::Status::Ok)
            fail("the pointer must be a whole number from 0 on, not \"" + std::string(words[2]) + "\"");
        const auto x = TextNumber::ParseReal(words[3]);
        const auto y = TextNumber::ParseReal(words[4]);
        // The bound keeps the cast to float in range: 1e39 is a fine double but is refused here.
        auto screenNumber = [](const std::optional<double>& v) { return v && std::fabs(*v) <= std::numeric_limits<float>::max(); };
        if (!screenNumber(x) || !screenNumber(y)) fail("the position must be two numbers, not \"" + std::string(words[3]) + " " + std::string(words[4]) + "\"");

        ScriptedPointerEvent e;
        e.frame = frame.value;
        e.event = {*kind, static_cast<int>(pointer.value), Vec2(static_cast<float>(*x), static_cast<float>(*y))};
        events.push_back(e);
    }
    // Must be stable: frames 5, 2, 5 become 2, 5, 5 with the two 5s as written, so a down stays
    // ahead of its up. Frame times are left in script order.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return events;
}

}  // namespace engine
