#pragma once
// The scenes of the build, by index. Each entry knows how to fill a fresh scene.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneList {
public:
    using Builder = std::function<void(Scene&)>;

    // Returns the new scene's build index.
    int Add(std::string name, Builder builder);
    int Count() const { return static_cast<int>(_entries.size()); }
    const std::string& NameAt(int index) const { return _entries.at(static_cast<std::size_t>(index)).name; }
    const Builder& BuilderAt(int index) const { return _entries.at(static_cast<std::size_t>(index)).builder; }
    int IndexOf(const std::string& name) const;  // -1 when absent
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
