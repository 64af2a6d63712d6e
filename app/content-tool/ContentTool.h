#pragma once
// riposte-content: checks the game's content, writes its schema, starts new data assets and adds
// to the enemies of a scene file.
//
//   riposte-content validate [--content DIR]
//   riposte-content schema [FILE]
//   riposte-content new player-data [--content DIR]
//   riposte-content add-patrol-point SCENE-FILE OBJECT-PATH [--content DIR]
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "content-tool/EnemyEdit.h"
#include "engine/platform/IFileSystem.h"
#include "engine/platform/LocalFileSystem.h"

class ContentTool {
public:
    enum Status : int {
        OK = 0,
        CONTENT_FAULTY = 1,  // validate found errors (they are on standard output)
        USAGE = 2,
        BAD_INPUT = 3,     // the content folder can't be found or used
        WRITE_FAILED = 4,  // the new file exists already, or a file couldn't be written
    };

    // `files` takes the tool's writes (tests give one that fails on demand).
    ContentTool(std::string argv0, std::ostream& out, std::ostream& err, engine::IFileSystem& files = engine::LocalFileSystem::Instance())
        : _argv0(std::move(argv0)), _out(out), _err(err), _files(files) {}

    int Run(const std::vector<std::string>& arguments);
    static const char* Help();

private:
    int Validate(const std::string& content);
    int NewAsset(const std::string& content, const std::string& kind);
    int AddToEnemy(EnemyEdit::Kind kind, const std::optional<std::string>& content, const std::string& sceneFile,
                   const std::string& objectPath);
    int Fail(int status, const std::string& reason);

    std::string _argv0;
    std::ostream& _out;
    std::ostream& _err;
    engine::IFileSystem& _files;
};
