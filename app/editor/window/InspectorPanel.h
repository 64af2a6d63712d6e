#pragma once
// The inspector: the selected object's name, pose and components with their authored fields, as
// the type registry declares them (numbers within their ranges, vectors, colours, enums by name,
// references chosen from the objects, templates and assets that fit). An edit becomes one change
// of the level when it is finished (a field let go, Enter pressed), not one per frame of a drag.
// Drawn with ImGui calls, inside a window of the editor's GUI.
class LevelEditor;

class InspectorPanel {
public:
    static void Draw(LevelEditor& editor);
};
