#pragma once
// Where the draw data ImGui gives a window to draw lies, in pixels from the top-left corner:
// what the GUI would show, read without a window.
#include <algorithm>

#include <imgui.h>

namespace testing_support {

struct ImGuiDrawExtent {
    int vertices = 0;  // 0: nothing is drawn
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;

    static ImGuiDrawExtent Of(const ImDrawData* data) {
        ImGuiDrawExtent e;
        if (!data) return e;
        for (int n = 0; n < data->CmdListsCount; ++n) {
            for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
                ++e.vertices;
                e.left = std::min(e.left, v.pos.x);
                e.right = std::max(e.right, v.pos.x);
                e.top = std::min(e.top, v.pos.y);
                e.bottom = std::max(e.bottom, v.pos.y);
            }
        }
        return e;
    }
};

}  // namespace testing_support
