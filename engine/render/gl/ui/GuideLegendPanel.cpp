#include "engine/render/gl/ui/GuideLegendPanel.h"

#include <algorithm>

#include <imgui.h>

#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

namespace {

ImU32 Packed(ColorRGBA c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1.0f));
}

// The shapes an entry can have, in the order of the legend's columns of small drawings.
enum Shape { LINES, SPHERES, BOXES, OUTLINES, SHAPE_COUNT };

bool Has(const GuideLegendEntry& entry, int shape) {
    switch (shape) {
        case LINES: return entry.lines;
        case SPHERES: return entry.spheres;
        case BOXES: return entry.boxes;
        default: return entry.outlines;
    }
}

// A small drawing of the shape, as the overlay draws it, in the square from `a` to `b`.
void Paint(ImDrawList& draw, int shape, ImVec2 a, ImVec2 b, ImU32 color) {
    const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    switch (shape) {
        case LINES: draw.AddLine(ImVec2(a.x, b.y - 2), ImVec2(b.x, a.y + 2), color, 2.0f); break;
        case SPHERES: draw.AddCircle(centre, (b.x - a.x) * 0.42f, color, 16, 2.0f); break;
        case BOXES: draw.AddRect(ImVec2(a.x + 2, a.y + 2), ImVec2(b.x - 2, b.y - 2), color, 0.0f, 0, 2.0f); break;
        default: draw.AddTriangle(ImVec2(centre.x, a.y + 2), ImVec2(b.x - 2, b.y - 2), ImVec2(a.x + 2, b.y - 2), color, 2.0f); break;
    }
}

// A column for each shape that some entry has, each entry's drawing in its shape's column, then
// the meaning: drawings and texts line up down the legend.
void DrawEntry(const GuideLegendEntry& entry, const bool (&columns)[SHAPE_COUNT]) {
    const float size = ImGui::GetTextLineHeight();
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    for (int shape = 0; shape < SHAPE_COUNT; ++shape) {
        if (!columns[shape]) continue;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        if (Has(entry, shape)) Paint(draw, shape, at, ImVec2(at.x + size, at.y + size), Packed(entry.color));
        ImGui::Dummy(ImVec2(size, size));
        ImGui::SameLine();
    }
    const bool explained = !entry.meaning.empty();
    ImGui::TextUnformatted(explained ? entry.meaning.c_str() : GuideLegend::NO_MEANING);
    ImGui::SameLine();
    ImGui::TextDisabled("(%s)", entry.ShapesText().c_str());
}

}  // namespace

bool GuideLegendPanel::Draw(ImGuiImmediateGui& gui, const GuideLegend& legend, Vec2 screenSize) {
    return gui.Panel(ID, {MARGIN, screenSize.y - MARGIN}, {0.0f, 1.0f}, [&legend] {
        ImGui::SetWindowFontScale(FONT_SCALE);
        ImGui::TextUnformatted("Guides");
        ImGui::Separator();
        if (legend.Entries().empty()) ImGui::TextDisabled("none in this scene");
        bool columns[SHAPE_COUNT] = {};
        for (const GuideLegendEntry& entry : legend.Entries()) {
            for (int shape = 0; shape < SHAPE_COUNT; ++shape) columns[shape] |= Has(entry, shape);
        }
        for (const GuideLegendEntry& entry : legend.Entries()) DrawEntry(entry, columns);
        if (legend.Keys().empty()) return;
        ImGui::Spacing();
        ImGui::TextUnformatted("Keys");
        ImGui::Separator();
        float column = 0.0f;  // the actions line up after the widest key
        for (const GuideKey& key : legend.Keys()) column = std::max(column, ImGui::CalcTextSize(key.keys.c_str()).x);
        column += ImGui::GetStyle().ItemSpacing.x * 2.0f;
        for (const GuideKey& key : legend.Keys()) {
            ImGui::TextUnformatted(key.keys.c_str());
            ImGui::SameLine(column);
            ImGui::TextDisabled("%s", key.action.c_str());
        }
    });
}

}  // namespace engine::gl
