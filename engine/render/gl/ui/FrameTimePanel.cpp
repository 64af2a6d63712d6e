/*
 * Lays the readout's rows out in two columns, measuring the labels on each draw, so a new or
 * longer label needs no change here. The rows are shown as they stand, so they must be filled
 * beforehand.
 */
#include "engine/render/gl/ui/FrameTimePanel.h"

#include <algorithm>

#include <imgui.h>

#include "engine/render/gl/ui/FrameTimeReadout.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

bool FrameTimePanel::Draw(ImGuiImmediateGui& gui, const FrameTimeReadout& readout, Vec2 screenSize) {
    // Pinned by its own lower-right corner, {1, 1}: on a 1920 x 1080 screen that corner sits at
    // (1912, 1072).
    return gui.Panel(ID, {screenSize.x - MARGIN, screenSize.y - MARGIN}, {1.0f, 1.0f}, [&readout] {
        // Set before any text is measured, so that the column fits the scaled font.
        ImGui::SetWindowFontScale(FONT_SCALE);
        ImGui::TextUnformatted(TITLE);
        ImGui::Separator();
        float column = 0.0f;  // the values line up after the widest label
        for (const FrameTimeReadout::Row& row : readout.Rows()) column = std::max(column, ImGui::CalcTextSize(row.label).x);
        column += ImGui::GetStyle().ItemSpacing.x * 2.0f;
        for (const FrameTimeReadout::Row& row : readout.Rows()) {
            ImGui::TextDisabled("%s", row.label);
            ImGui::SameLine(column);
            ImGui::TextUnformatted(row.value.data());
        }
    });
}

}  // namespace engine::gl
