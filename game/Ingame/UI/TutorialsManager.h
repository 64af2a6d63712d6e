#pragma once
// Shows the scene's tutorial panels one at a time, in authored order, from its own start; each
// panel asks for the next when it has faded out. A missing entry ends the chain there for good.
#include <vector>

#include "Ingame/UI/MonoTutorial.h"
#include "Support/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::UI {

class TutorialsManager : public Support::MonoSingleton<TutorialsManager> {
public:
    static void DeclareFields(engine::FieldDeclarer<TutorialsManager>& fields) { fields.Add("tutorials", &TutorialsManager::tutorials); }

    // Shows the next panel, if there is one and it is present.
    void ActivateNext();

    int CurrentTutorialIndex() const { return _currentTutorialIndex; }

protected:
    void OnStart() override;

private:
    void TurnOffTutorials();

    std::vector<engine::Ref<MonoTutorial>> tutorials;
    int _currentTutorialIndex = 0;  // the next panel to show
};

}  // namespace Ingame::UI
