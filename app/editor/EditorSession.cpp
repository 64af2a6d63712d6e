/*
 * Runs parsed script commands against the editor, one at a time, and reports each on the output
 * stream. Run hands every command to Do, which picks a branch by name, and stops at the first that
 * fails, adding the script line to the problem. Editing commands go to the editor and change its
 * document; play, frames, stop and bot work on a separate played level built from the document's
 * text, of which there is at most one.
 */
#include "editor/EditorSession.h"

#include <functional>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/TextNumber.h"

namespace {

float Number(const std::string& word) {
    const std::optional<float> value = engine::TextNumber::ParseFloat(word);
    if (!value) throw std::runtime_error("\"" + word + "\" is not a number");
    return *value;
}

engine::Vec3 VectorAt(const std::vector<std::string>& words, std::size_t first) {
    // The three words must exist, which the parser's argument counts ensure. Braces evaluate left
    // to right, so the first bad number is the one reported.
    return {Number(words[first]), Number(words[first + 1]), Number(words[first + 2])};
}

// The index of the object's component of that registered type.
std::size_t ComponentIndex(engine::SceneObject& object, const std::string& type) {
    // The first component of the type wins; a second one of the same type can't be reached through
    // this.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        if (object.Components()[i]->TypeName() == type) return i;
    }
    throw std::runtime_error("\"" + object.GetTransform().Path() + "\" has no " + type);
}

}  // namespace

std::string EditorSession::Run(const std::vector<EditorCommand>& commands) {
    for (const EditorCommand& command : commands) {
        std::string problem;
        // Commands before the failing one keep their effect: nothing is rolled back.
        if (!Do(command, problem)) return command.where + ": " + problem;
    }
    return {};
}

bool EditorSession::Play(bool bot, std::string& problem) {
    // The old level goes first, so after a failed play nothing is playing, rather than the earlier
    // level still running.
    Stop();
    if (!_editor.Scene().Sound()) {
        problem = "the level can't be played: " + _editor.Scene().Findings().front().Text();
        return false;
    }
    try {
        // The level is built from the document's text, not from the file on disk, so unsaved
        // changes are played too.
        _played = std::make_unique<PlayedLevel>(_editor.Scene().ContentFolder(), _editor.Document().File(), _editor.Document().Text(), bot);
    } catch (const std::exception& e) {
        problem = std::string("the level can't be played: ") + e.what();
        return false;
    }
    return true;
}

void EditorSession::Stop() { _played.reset(); }

std::string EditorSession::State() const {
    const EditorDocument& document = _editor.Document();
    // std::hash promises equal values for equal texts only within one run of the program, so
    // compare digests from the same run.
    return "text " + std::to_string(std::hash<std::string>{}(document.Text())) + ", selected \"" + _editor.Selected() + "\", " +
           (document.Unsaved() ? "unsaved" : "saved") + ", undo " + document.UndoName();
}

// A branch reports through three variables: done for success, problem for the reason of a failure,
// and said for the line printed on success. A branch may leave the last two empty, and the
// editor's own problem or status is then used. Exceptions from any branch end up as a problem too,
// so a bad number fails the command like a refused edit does.
bool EditorSession::Do(const EditorCommand& command, std::string& problem) {
    const std::vector<std::string>& w = command.words;
    const std::string& name = w[0];
    bool done = true;
    std::string said;
    try {
        if (name == "select") {
            done = _editor.Select(w[1]);
            if (!done) problem = "no object at \"" + w[1] + "\"";
            said = "selected \"" + _editor.Selected() + "\"";
        } else if (name == "click") {
            // A click that hits nothing still succeeds; the printed selection shows what came of
            // it.
            _editor.SelectAt(_camera.ScreenPointToRay({Number(w[1]), Number(w[2])}));
            said = "selected \"" + _editor.Selected() + "\"";
        } else if (name == "place") {
            done = _editor.Place(w[1], _editor.Snapped(VectorAt(w, 2)));
        } else if (name == "move") {
            done = _editor.Move(w[1], _editor.Snapped(VectorAt(w, 2)));
        } else if (name == "drag") {
            engine::SceneObject* object = _editor.Scene().Scene().Find(w[1]);
            if (!object) throw std::runtime_error("no object at \"" + w[1] + "\"");
            // Only the offset is snapped, not the sum: an object at 0.3 dragged by one grid step
            // of 1 is sent to 1.3, keeping its place between the grid lines.
            done = _editor.Move(w[1], object->GetTransform().LocalPosition() + _editor.Snapped(VectorAt(w, 2)));
        } else if (name == "resize") {
            // Unlike a position, the scale is passed on without snapping.
            done = _editor.Resize(w[1], VectorAt(w, 2));
        } else if (name == "rename") {
            done = _editor.Rename(w[1], w[2]);
        } else if (name == "duplicate") {
            done = _editor.Duplicate(w[1]);
        } else if (name == "delete") {
            done = _editor.Delete(w[1]);
        } else if (name == "reparent") {
            done = _editor.Reparent(w[1], w[2]);
        } else if (name == "set") {
            engine::SceneObject* object = _editor.Scene().Scene().Find(w[1]);
            if (!object) throw std::runtime_error("no object at \"" + w[1] + "\"");
            // SetField takes the component by index, so the type name from the script is looked up
            // on the object first.
            done = _editor.SetField(w[1], ComponentIndex(*object, w[2]), w[3], w[4]);
        } else if (name == "add-patrol-point") {
            done = _editor.AddPatrolPoint(w[1]);
        } else if (name == "add-detection-area") {
            done = _editor.AddDetectionArea(w[1]);
        } else if (name == "remove-patrol-point") {
            done = _editor.RemovePatrolPoint(w[1], w[2]);
        } else if (name == "remove-detection-area") {
            done = _editor.RemoveDetectionArea(w[1], w[2]);
        } else if (name == "snap") {
            if (w[1] != "on" && w[1] != "off") throw std::runtime_error("snap takes on or off, not \"" + w[1] + "\"");
            _editor.SetSnapToGrid(w[1] == "on");
            said = std::string("snap to grid ") + (_editor.SnapToGrid() ? "on" : "off");
        } else if (name == "grid") {
            const float size = Number(w[1]);
            // Written as a negation so that a NaN, for which every comparison is false, is refused
            // as well.
            if (!(size > 0.0f)) throw std::runtime_error("a grid is above 0");
            _editor.SetGrid(size);
            said = "grid " + w[1];
        } else if (name == "undo" || name == "redo") {
            done = name == "undo" ? _editor.Undo() : _editor.Redo();
            if (!done) problem = "nothing to " + name;
        } else if (name == "save") {
            done = _editor.Save(_files);
            // Once set, this stays set: a later save that works does not clear an earlier failure.
            _writeFailed = _writeFailed || !done;
        } else if (name == "play") {
            done = Play(false, problem);
            said = "playing";
        } else if (name == "frames") {
            if (!_played) throw std::runtime_error("nothing is playing (play first)");
            // The number is read as a float and its fraction is cut off, so 10.9 asks for 10
            // frames.
            const PlayedLevel::Ends ends = _played->RunHeadless(static_cast<std::int64_t>(Number(w[1])));
            said = "played " + std::to_string(ends.frames) + " frames";
        } else if (name == "stop") {
            Stop();
            said = "editing";
        } else if (name == "bot") {
            done = Play(true, problem);
            if (done) {
                const PlayedLevel::Ends ends = _played->RunHeadless(PlayedLevel::BOT_FRAME_LIMIT);
                // The ends were copied out before the level is dropped. A frames command after bot
                // therefore needs a new play.
                Stop();
                said = std::string("the bot ") +
                       (ends.won    ? "won"
                        : ends.lost ? "lost"
                                    : "did not finish") +
                       " the level in " + std::to_string(ends.frames) + " frames";
                if (!ends.won) {
                    // A level that the bot loses or does not finish within the frame limit counts
                    // as a failed command, which makes Run stop the script with this sentence as
                    // the reason.
                    done = false;
                    problem = said;
                }
            }
        } else if (name == "state") {
            said = State();
        }
    } catch (const std::exception& e) {
        done = false;
        problem = e.what();
    }
    // Only fills a gap: a reason set by a branch or an exception is more exact and is kept.
    if (!done && problem.empty()) problem = _editor.Problem();
    if (done) _out << "editor: " << (said.empty() ? _editor.Status() : said) << "\n";
    return done;
}
