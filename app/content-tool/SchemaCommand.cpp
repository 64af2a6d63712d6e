/*
 * Turns the registered types into the schema text, then delivers it to a stream or into a file. A
 * file that exists is read and replaced, a missing one is created, and both ways meet in one
 * switch that turns the write's outcome into a message and a status. Messages go to err, so that
 * out carries the schema text alone and can be piped.
 */
#include "content-tool/SchemaCommand.h"

#include <filesystem>
#include <ostream>

#include "content-tool/ContentTool.h"
#include "engine/content/ContentSchema.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/TextFile.h"

int SchemaCommand::Run(const std::optional<std::string>& file, std::ostream& out, std::ostream& err, engine::IFileSystem& files) {
    const engine::ContentSchema::Made schema = engine::ContentSchema::Make();
    if (!file) {
        out << schema.text;
        return ContentTool::OK;
    }
    const std::filesystem::path path(*file);
    std::error_code ec;
    std::string error;
    engine::AtomicFile::Outcome outcome = engine::AtomicFile::Outcome::Failed;
    // With ec passed in, a failed lookup does not throw: it counts as a missing file and goes on
    // to Create.
    if (std::filesystem::exists(path, ec)) {
        // A copy kept for editors is replaced in place: its permissions stay, and a symbolic
        // link stays a link.
        std::string before;
        if (!engine::TextFile::Read(path, before, error)) {
            err << "riposte-content: can't write \"" << *file << "\": " << error << " (nothing was written)\n";
            return ContentTool::WRITE_FAILED;
        }
        outcome = engine::AtomicFile::ReplaceIfUnchanged(files, path, before, schema.text, &error);
    } else {
        outcome = engine::AtomicFile::Create(files, path, schema.text, &error);
    }
    switch (outcome) {
        case engine::AtomicFile::Outcome::Durable:
            err << "riposte-content: wrote " << *file << " (" << schema.types << " types, " << schema.fields << " fields)\n";
            return ContentTool::OK;
        // The new text is in the file, yet the status is a failure, so that a calling script does
        // not count on it.
        case engine::AtomicFile::Outcome::InPlaceNotDurable:
            err << "riposte-content: wrote \"" << *file << "\", but it may not survive a power cut: " << error << "\n";
            return ContentTool::WRITE_FAILED;
        case engine::AtomicFile::Outcome::Failed: break;
    }
    err << "riposte-content: can't write \"" << *file << "\": " << error << " (nothing was written)\n";
    return ContentTool::WRITE_FAILED;
}
