#pragma once
// `riposte --edit [SCENE]`: the level editor on a scene file, in a window when there is one
// (EditorWindow), else headless running the --edit-script commands. Tells how it went by its exit
// status with a one-line reason on standard error, as a game run does.
#include <string>

#include "ExitStatus.h"
#include "Options.h"

class EditorRun {
public:
    EditorRun(Options options, std::string argv0) : _options(std::move(options)), _argv0(std::move(argv0)) {}
    ExitStatus Run();

private:
    Options _options;
    std::string _argv0;
};
