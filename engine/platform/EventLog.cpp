/*
 * Writes each event as one flushed JSON line, or nothing while no output is set.
 */
#include "engine/platform/EventLog.h"

#include "engine/core/Time.h"

namespace engine {

void EventLog::Write(const std::string& event, const nlohmann::json& fields) {
    if (!_output) return;
    nlohmann::ordered_json line = {{"frame", Time::FrameCount()}, {"time", Time::TimeSinceStart()}, {"event", event}};
    // A field named frame, time or event overwrites the value set above, in place.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    *_output << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace engine
