/*
 * Keeps the history as whole texts with a cursor, so undo and redo only move the cursor and never
 * rebuild a text. There is one name fewer than there are texts, and Change keeps the two lists in
 * step. Save compares against the last saved text, not against the history.
 */
#include "editor/EditorDocument.h"

#include "engine/core/AtomicFile.h"

EditorDocument::EditorDocument(std::filesystem::path file, std::string text, bool onDisk)
    : _file(std::move(file)), _texts{text}, _saved(std::move(text)), _onDisk(onDisk) {}

bool EditorDocument::Change(std::string text, std::string what) {
    if (text == Text()) return false;
    // Drops the redo steps: with three texts and the cursor at 1, two texts and one name stay
    // before the new pair is added.
    _texts.resize(_at + 1);
    _names.resize(_at);
    _texts.push_back(std::move(text));
    _names.push_back(std::move(what));
    ++_at;
    return true;
}

std::string EditorDocument::Undo() {
    if (!CanUndo()) return {};
    --_at;
    // The cursor has already stepped back, so this names the change that made the text just left.
    return _names[_at];
}

std::string EditorDocument::Redo() {
    if (!CanRedo()) return {};
    ++_at;
    return _names[_at - 1];
}

const std::string& EditorDocument::UndoName() const {
    static const std::string none;
    return CanUndo() ? _names[_at - 1] : none;
}

bool EditorDocument::Save(engine::IFileSystem& files, std::string& error) {
    const engine::AtomicFile::Outcome saved = _onDisk ? engine::AtomicFile::ReplaceIfUnchanged(files, _file, _saved, Text(), &error)
                                                      : engine::AtomicFile::Create(files, _file, Text(), &error);
    if (saved == engine::AtomicFile::Outcome::Failed) return false;
    _saved = Text();
    _onDisk = true;
    return saved != engine::AtomicFile::Outcome::InPlaceNotDurable;
}
