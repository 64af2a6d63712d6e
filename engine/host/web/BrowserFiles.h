#pragma once
// The page's ways to files outside it: a text handed to the browser as a download, and a file
// the player picks with the browser's file input, copied into the page's file system. What is
// picked is outside input: larger than the caller's cap, it is refused before it is read.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::web {

class BrowserFiles {
public:
    // Offers `text` as a file named `name` to save (the browser's downloads).
    static void Download(const std::string& name, const std::string& text);

    // The picked file's name as the player's system calls it, and why it was not copied (empty
    // when it was).
    using Picked = std::function<void(const std::string& name, const std::string& error)>;
    // Asks for a file (`accept` as the file input's, ".json"); once one is picked and no larger
    // than `maxBytes`, it is copied to `into` and `picked` is called, from the browser's event
    // loop. A pick that is cancelled calls nothing. One pick at a time: a new one replaces the last.
    static void Pick(const std::string& accept, std::size_t maxBytes, const std::filesystem::path& into, Picked picked);
};

}  // namespace engine::web
