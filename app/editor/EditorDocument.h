#pragma once
// One scene file being edited, kept as its text: every change is a new text made by the
// layout-keeping rewriter, so that a save changes only the lines an edit touched and undoing back
// to the start gives the file's own bytes again. Undo and redo walk the texts; unsaved means the
// text differs from what the file held when it was last read or written.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class IFileSystem;
}

class EditorDocument {
public:
    // `file` may not exist yet (a new level): the first save makes it.
    EditorDocument(std::filesystem::path file, std::string text, bool onDisk);

    const std::filesystem::path& File() const { return _file; }
    const std::string& Text() const { return _texts[_at]; }
    bool Unsaved() const { return !_onDisk || Text() != _saved; }

    // A change named for the undo menu ("move Left Wall"); the redo steps after the current one
    // are dropped. A text equal to the current one is no change (false).
    bool Change(std::string text, std::string what);
    bool CanUndo() const { return _at > 0; }
    bool CanRedo() const { return _at + 1 < _texts.size(); }
    // The change undone or redone; empty when there was none.
    std::string Undo();
    std::string Redo();
    // What an undo would take back; empty when nothing.
    const std::string& UndoName() const;

    // Writes the text through an atomic replace of the file, refused when the file on disk no
    // longer holds what was read or saved last (someone else changed it); false with the reason.
    // A file written whose folder could not be flushed is false too, but saved (not Unsaved()).
    bool Save(engine::IFileSystem& files, std::string& error);

private:
    std::filesystem::path _file;
    std::vector<std::string> _texts;  // _texts[0] is the text read; one per change after it
    std::vector<std::string> _names;  // _names[i] made _texts[i + 1]
    std::size_t _at = 0;
    std::string _saved;  // what the file holds, as far as this document knows
    bool _onDisk;
};
