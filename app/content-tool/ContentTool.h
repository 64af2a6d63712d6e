#pragma once
// riposte-content: checks the game's content and starts new data assets.
//
//   riposte-content validate [--content DIR]
//   riposte-content new player-data [--content DIR]
#include <iosfwd>
#include <string>
#include <vector>

class ContentTool {
public:
    enum Status : int {
        OK = 0,
        CONTENT_FAULTY = 1,  // validate found errors (they are on standard output)
        USAGE = 2,
        BAD_INPUT = 3,       // the content folder can't be found or used
        WRITE_FAILED = 4,    // the new file exists already or couldn't be written
    };

    ContentTool(std::string argv0, std::ostream& out, std::ostream& err) : _argv0(std::move(argv0)), _out(out), _err(err) {}

    int Run(const std::vector<std::string>& arguments);
    static const char* Help();

private:
    int Validate(const std::string& content);
    int NewAsset(const std::string& content, const std::string& kind);
    int Fail(int status, const std::string& reason);

    std::string _argv0;
    std::ostream& _out;
    std::ostream& _err;
};
