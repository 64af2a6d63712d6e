#pragma once
// The faults one read of a content file finds, gathered so that one pass reports all of them: a
// step of the read that meets a fault records it, and the read goes on with the next step. The
// file is refused at the end all the same when anything was recorded.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

// Thrown by a step that can't go on for a reason already recorded: a fault met further in, or a
// part of the file that was not built for a fault of its own. The step ends and says nothing
// more, so that one fault is not told again at everything that depends on it.
struct FaultRecorded {};

class ReadFaults {
public:
    explicit ReadFaults(std::string file) : _file(std::move(file)) {}

    // Runs `step`; a ContentError it throws is recorded, a FaultRecorded ends it quietly. True
    // when it ran to its end.
    template <class Step>
    bool Attempt(Step&& step) {
        try {
            step();
            return true;
        } catch (const ContentError& error) {
            Add(error);
        } catch (const FaultRecorded&) {
        }
        return false;
    }

    void Add(const ContentError& error);
    // A use at `pointer` of `what` ("the template \"Managers\""), which `faultyFile` declares and
    // its faults leave out (`declared` false: which it may declare, as nothing else does and
    // what it declares is not known): said once for each such file, at its first use.
    void AddUnchecked(const std::string& pointer, const std::string& what, const std::string& faultyFile, bool declared);

    bool Empty() const { return _faults.empty(); }
    // Everything recorded, placed in the file's `text`, as one error.
    [[noreturn]] void Throw(std::string_view text) const;

    // Places the faults not yet placed in `text`, the JSON they were found in, and puts them in
    // the order of the text. Left unplaced when `text` is not JSON.
    static void Place(std::vector<ContentFault>& faults, std::string_view text);

private:
    std::string _file;
    std::vector<ContentFault> _faults;
    std::set<std::string> _uncheckedFrom;  // the faulty files whose use is said already
};

}  // namespace engine
