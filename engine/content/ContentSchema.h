#pragma once
// A JSON Schema (draft 2020-12) of every kind of content file: build.json, and the scene files
// that scenes, templates, data assets and sounds all are. It is made from the type registry (the
// registered types, their fields, enums and ranges), so that it follows the code and nobody keeps
// it by hand; editors check a file against it as it is typed ("riposte-content schema").
//
// It holds what a file can be checked for alone. What needs the other files or the loaded objects
// (a reference that leads nowhere, a layer name another file gives, a required reference left
// unset, a missing manager) stays the reader's.
#include <string>

namespace engine {

class ContentSchema {
public:
    struct Made {
        std::string text;  // the schema, indented, ending in a newline
        int types = 0;     // the component and data-asset types content can create
        int fields = 0;    // their authored fields (not counting those of records)
    };

    // The schema of the types registered in this process; the same registry gives the same text.
    static Made Make();
};

}  // namespace engine
