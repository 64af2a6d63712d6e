#pragma once
// Temporary render targets are named by text where code sets them up and by a small number in
// recorded commands, so that recording a frame copies no text. Process-wide on purpose: a name
// means the same target in every engine of the process, and ids are handed out once per name.
#include <string>
#include <string_view>

namespace engine {

class RenderTargetNames {
public:
    // The id of `name`, made on first use; ids start at 1 (0 names nothing).
    static int IdOf(std::string_view name);
    // The name of an id; empty for an id never handed out.
    static const std::string& NameOf(int id);
};

}  // namespace engine
