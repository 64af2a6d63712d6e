#include "engine/platform/HeadlessHost.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"

namespace engine {

std::vector<ScriptedPointerEvent> HeadlessHost::ParseScript(std::istream& in, const std::string& sourceName) {
    std::vector<ScriptedPointerEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        ScriptedPointerEvent e;
        std::string kind;
        std::istringstream frameWord(first);
        std::string rest;
        if (!(frameWord >> e.frame) || e.frame < 1 || !(words >> kind >> e.pointerId >> e.position.x >> e.position.y) ||
            (words >> rest)) {
            throw std::runtime_error(sourceName + ":" + std::to_string(number) +
                                     ": expected \"<frame> down|move|up <pointer> <x> <y>\"");
        }
        if (kind == "down") {
            e.kind = ScriptedPointerEvent::Kind::Down;
        } else if (kind == "move") {
            e.kind = ScriptedPointerEvent::Kind::Move;
        } else if (kind == "up") {
            e.kind = ScriptedPointerEvent::Kind::Up;
        } else {
            throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": unknown pointer event \"" + kind + "\"");
        }
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return events;
}

void HeadlessHost::Run(std::int64_t frames) {
    PointerInput* pointers = _engine.GetSystem<PointerInput>();
    for (std::int64_t i = 0; i < frames; ++i) {
        const std::int64_t frame = Time::FrameCount() + 1;
        while (_next < _script.size() && _script[_next].frame <= frame) {
            const ScriptedPointerEvent& e = _script[_next++];
            if (!pointers) continue;
            switch (e.kind) {
                case ScriptedPointerEvent::Kind::Down: pointers->PointerDown(e.pointerId, e.position); break;
                case ScriptedPointerEvent::Kind::Move: pointers->PointerMove(e.pointerId, e.position); break;
                case ScriptedPointerEvent::Kind::Up: pointers->PointerUp(e.pointerId, e.position); break;
            }
        }
        _engine.Frame(_frameTime);
    }
}

}  // namespace engine
