#pragma once
// The program's exit statuses, one per kind of failure, so that a script or CI can tell them apart.
// --help and docs/headless-runs.md list them; keep the three in step.

enum class ExitStatus : int {
    Success = 0,
    ErrorsLogged = 1,  // the run went to its end, but errors or exceptions were logged on the way
    Usage = 2,         // the command line itself is wrong: nothing ran
    BadInput = 3,      // a file or folder it names can't be read or used (script, scene, content, data folder)
    WriteFailed = 4,   // something the run wrote was lost: the event log, the settings store, a screenshot or a recording
    BadContent = 5,    // a content file is faulty (the error names the file and the JSON path): nothing ran
};
