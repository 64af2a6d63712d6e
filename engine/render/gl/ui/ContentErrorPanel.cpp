/*
 * Turns a block of error text into display lines and lays them out in a panel of limited height.
 * Splitting works on text alone, so a caller can keep its result between frames; drawing measures
 * each line with ImGui's current font and style, and therefore does so inside the panel's
 * callback.
 */
#include "engine/render/gl/ui/ContentErrorPanel.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/MathTypes.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

namespace {
const ImVec4 TITLE_COLOUR{1.0f, 0.55f, 0.45f, 1.0f};  // a warm red, readable on the panel's dark

std::string MoreLine(std::size_t hidden) { return "... and " + std::to_string(hidden) + " more (the log has them all)"; }
}  // namespace

std::vector<std::string> ContentErrorPanel::Lines(std::string_view errors, const std::filesystem::path& folder) {
    std::string prefix = folder.empty() ? std::string() : folder.string();
    // The closing slash keeps a folder "content" from matching "content2/a.json", and is cut off
    // along with the folder: "content/a.json:3" becomes "a.json:3".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> lines;
    while (!errors.empty()) {
        const std::size_t end = errors.find('\n');
        std::string_view line = errors.substr(0, end);
        // Text without a final newline ends the loop here, its last line still kept.
        errors = end == std::string_view::npos ? std::string_view() : errors.substr(end + 1);
        if (!prefix.empty() && line.substr(0, prefix.size()) == prefix) line.remove_prefix(prefix.size());
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

std::optional<std::size_t> ContentErrorPanel::Draw(ImGuiImmediateGui& gui, const std::vector<std::string>& lines, GuiRect safeArea) {
    std::size_t shown = 0;
    const bool drawn = gui.Panel(
        ID, {safeArea.x + safeArea.width * 0.5f, safeArea.y + MARGIN}, {0.5f, 0.0f},
        [&] {
            const ImGuiStyle& style = ImGui::GetStyle();
            // A safe area 800 wide with a window padding of 8 wraps at 800 - 2 * (12 + 8) = 760;
            // the floor of 1 keeps the width positive in a tiny area.
            const float wrap = std::max(1.0f, std::min(MAX_WIDTH, safeArea.width - 2.0f * (MARGIN + style.WindowPadding.x)));
            const float lineGap = style.ItemSpacing.y;
            // Measured at the same wrap width the text is drawn with, so a long error counts with
            // all its rows.
            auto height = [&](const std::string& text) { return ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap).y + lineGap; };
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
            ImGui::PushStyleColor(ImGuiCol_Text, TITLE_COLOUR);
            ImGui::TextUnformatted(TITLE);
            ImGui::PopStyleColor();
            ImGui::TextDisabled("%s", HINT);
            ImGui::Separator();
            // What is left of the panel's share for the errors (it starts a margin down), less a line
            // that counts the rest.
            const float used = MARGIN + ImGui::GetCursorPosY() + style.WindowPadding.y;
            float room = safeArea.height * MAX_HEIGHT_SHARE - used;
            for (const std::string& line : lines) {
                // Compared by address, so an earlier error with the same text is not taken for the
                // last.
                const bool last = &line == &lines.back();
                // Each error but the last must leave space for the counting line, measured with
                // the full count, which has at least as many digits as the number finally shown.
                const float needed = height(line) + (last ? 0.0f : height(MoreLine(lines.size())));
                if (needed > room && shown > 0) break;  // the first error shows, however little room
                ImGui::TextUnformatted(line.c_str());
                room -= height(line);
                ++shown;
            }
            if (shown < lines.size()) ImGui::TextDisabled("%s", MoreLine(lines.size() - shown).c_str());
            ImGui::PopTextWrapPos();
        },
        OPACITY);
    if (!drawn) return std::nullopt;
    return shown;
}

}  // namespace engine::gl
