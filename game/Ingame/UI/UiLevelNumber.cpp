/*
 * Works out, once at start, which level the active scene is and writes it to the label; a scene
 * outside the levels gets an empty, disabled label.
 */
#include "Ingame/UI/UiLevelNumber.h"

#include "engine/core/Engine.h"

namespace Ingame::UI {

std::optional<std::string> UiLevelNumber::Text(int buildIndex, int sceneCount, int before, int after) {
    const int levels = sceneCount - before - after;
    // With 22 scenes, one before and one after the levels, build index 3 gives 20 levels and place
    // 3.
    const int place = buildIndex - before + 1;
    if (levels <= 0 || place < 1 || place > levels) return std::nullopt;
    return std::to_string(place) + " / " + std::to_string(levels);
}

void UiLevelNumber::OnStart() {
    engine::RichTextLabel* shown = label.Get();
    if (shown == nullptr) return;
    const engine::Engine& engine = GetEngine();
    const std::optional<std::string> text = Text(engine.ActiveSceneIndex(), engine.SceneCount(), scenesBeforeLevels, scenesAfterLevels);
    shown->SetText(text.value_or(""));
    shown->SetEnabled(text.has_value());
}

}  // namespace Ingame::UI
