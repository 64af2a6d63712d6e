#pragma once
// Shows on the heads-up display which level of the build is being played, as "3 / 20": the
// active scene's place among the levels and their number. The levels are the scenes of the build
// between the ones that open it (the tutorial) and the ones that close it (the feedback screen),
// counted from the scene list, so a build with more levels needs no change here. A scene outside
// them (the tutorial, a single scene played on its own) shows no number.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RichTextLabel.h"

namespace Ingame::UI {

class UiLevelNumber : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiLevelNumber>& fields) {
        fields.Add("label", &UiLevelNumber::label).Required();
        fields.Add("scenesBeforeLevels", &UiLevelNumber::scenesBeforeLevels).Min(0);
        fields.Add("scenesAfterLevels", &UiLevelNumber::scenesAfterLevels).Min(0);
    }

    // "place / count" for the scene of `buildIndex` in a build of `sceneCount` scenes, the first
    // `before` and the last `after` of which are not levels; nothing for a scene that is not one.
    static std::optional<std::string> Text(int buildIndex, int sceneCount, int before, int after);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::RichTextLabel> label;
    int scenesBeforeLevels = 1;  // the tutorial
    int scenesAfterLevels = 1;   // the feedback screen
};

}  // namespace Ingame::UI
