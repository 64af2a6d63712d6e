#pragma once
// The templates and data assets of the content files a check has refused, by name. A later file
// that uses one of them is told apart from one whose name names nothing: its use is said once,
// "not checked: uses ...", rather than as an error of its own at every use.
#include <map>
#include <string>
#include <vector>

namespace engine {

class FaultyContent {
public:
    enum class Kind { Template, Asset };

    void Add(Kind kind, const std::string& name, const std::string& file) { Of(kind).try_emplace(name, file); }
    // The refused file that declares `name`; nullptr when none does.
    const std::string* FileOf(Kind kind, const std::string& name) const {
        const auto& names = kind == Kind::Template ? _templates : _assets;
        const auto found = names.find(name);
        return found == names.end() ? nullptr : &found->second;
    }

    // A refused file whose declarations are not known: it is not JSON, or not a scene file's shape.
    void AddUnread(const std::string& file) { _unread.push_back(file); }
    // The first such file, which may declare what no other file does; nullptr when there is none.
    const std::string* FirstUnread() const { return _unread.empty() ? nullptr : &_unread.front(); }

private:
    std::map<std::string, std::string>& Of(Kind kind) { return kind == Kind::Template ? _templates : _assets; }

    std::map<std::string, std::string> _templates;
    std::map<std::string, std::string> _assets;
    std::vector<std::string> _unread;
};

}  // namespace engine
