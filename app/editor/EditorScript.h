#pragma once
// A script of editor commands, one a line ("#" starts a comment): what a test or a designer's
// batch job asks of the editor without a pointer. Words are split at spaces; a word with spaces
// is quoted ("Room/Low Wall").
//
//   select <path>                       select an object ("" selects nothing)
//   click <x> <y>                       select what the editor camera sees at that screen pixel
//   place <template> <x> <y> <z>        a palette entry (a template, or Wall), snapped to the grid
//   move <path> <x> <y> <z>             the object's position, snapped
//   drag <path> <dx> <dy> <dz>          moves it by that much, in whole grid steps
//   resize <path> <x> <y> <z>           its scale
//   rename <path> <name>
//   duplicate <path> | delete <path>
//   reparent <path> <parent path>       "" for the scene's root
//   set <path> <component type> <field> <JSON value>
//   add-patrol-point <enemy> | add-detection-area <enemy>
//   remove-patrol-point <enemy> <point> | remove-detection-area <enemy> <area>
//   snap on|off | grid <size>
//   undo | redo | save
//   play                                the level as it is now, in an engine of its own
//   frames <n>                          runs the played level n frames
//   stop                                back to editing, which the play left as it was
//   bot                                 the bot plays the level from the start: "can it be won?"
//                                       (a script stops when it is not)
//   state                               prints the editing state (the text's digest, selection,
//                                       unsaved changes, undo depth)
#include <string>
#include <vector>

struct EditorCommand {
    std::string where;               // "<source>:<line>"
    std::vector<std::string> words;  // the command and its arguments
};

class EditorScript {
public:
    // A malformed line (an unclosed quote, an unknown command, a wrong count of words) throws
    // std::runtime_error naming the source and the line.
    static std::vector<EditorCommand> Parse(const std::string& text, const std::string& source);
};
