#include "engine/content/StrictJson.h"

#include <unordered_set>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/content/ReadFaults.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Follows the parser through the document so that every repeated key is reported with its path.
class KeyTracker {
public:
    KeyTracker(const std::string& file, ReadFaults& faults) : _file(file), _faults(faults) {}

    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: _open.push_back({false, 0, {}, {}}); break;
            case Json::parse_event_t::array_start: _open.push_back({true, 0, {}, {}}); break;
            case Json::parse_event_t::key: {
                Container& object = _open.back();
                std::string key = parsed.get<std::string>();
                if (!object.keys.insert(key).second) {
                    _faults.Add(ContentError(_file, PathOfOpenObject() + content_text::PointerStep(key),
                                             "the key " + content_text::Quote(key) + " is given twice in one object"));
                }
                object.key = std::move(key);
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                _open.pop_back();
                ElementDone();
                break;
            case Json::parse_event_t::value: ElementDone(); break;
        }
        return true;
    }

private:
    // Only the step each container is at: the path is put together for an error alone, so that
    // deep nesting costs no more than the nesting.
    struct Container {
        bool isArray;
        std::size_t index;  // arrays: the element being read
        std::string key;    // objects: the member being read
        std::unordered_set<std::string> keys;
    };

    // The path of the innermost open container (an object when a key repeats).
    std::string PathOfOpenObject() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < _open.size(); ++i) {
            const Container& c = _open[i];
            path += c.isArray ? "/" + std::to_string(c.index) : content_text::PointerStep(c.key);
        }
        return path;
    }
    void ElementDone() {
        if (!_open.empty() && _open.back().isArray) ++_open.back().index;
    }

    const std::string& _file;
    ReadFaults& _faults;
    std::vector<Container> _open;
};

}  // namespace

Json StrictJson::Parse(std::string_view text, const std::string& file) {
    ReadFaults repeats(file);
    KeyTracker tracker(file, repeats);
    Json document;
    try {
        document = JsonText::Parse(text, std::ref(tracker));
    } catch (const JsonText::Error& e) {
        // The text stops being JSON there: nothing past it can be read, a repeated key before it
        // is not worth a word.
        throw ContentError({{file, "", "not valid JSON: " + e.Reason(), e.Place().line, e.Place().column}});
    } catch (const FormatError& e) {
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!repeats.Empty()) repeats.Throw(text);
    return document;
}

bool StrictJson::IsSchemaEntry(const std::string& key, const Json& value, const std::string& file) {
    if (key != SCHEMA_KEY) return false;
    if (!value.is_string()) {
        throw ContentError(file, content_text::PointerStep(key), "expected the address of a schema, got " + content_text::KindOf(value));
    }
    return true;
}

}  // namespace engine
