/*
 * Walks the list of panels with an index that moves on after a panel has been shown.
 */
#include "Ingame/UI/TutorialsManager.h"

#include <cstddef>

#include "Extensions/ComponentExtensions.h"
#include "Ingame/UI/MonoTutorial.h"

namespace Ingame::UI {

void TutorialsManager::OnStart() {
    // All panels go off first; the other order would hide the first one again.
    TurnOffTutorials();
    ActivateNext();
}

void TutorialsManager::TurnOffTutorials() {
    for (const engine::Ref<MonoTutorial>& entry : tutorials) {
        if (MonoTutorial* tutorial = entry.Get()) Extensions::ComponentExtensions::SetObjectInactive(*tutorial);
    }
}

void TutorialsManager::ActivateNext() {
    if (_currentTutorialIndex < 0 || static_cast<std::size_t>(_currentTutorialIndex) >= tutorials.size()) return;
    MonoTutorial* tutorial = tutorials[static_cast<std::size_t>(_currentTutorialIndex)].Get();
    // The index stays put here, so later calls stop at the same entry.
    if (tutorial == nullptr) return;
    Extensions::ComponentExtensions::SetObjectActive(*tutorial);
    tutorial->Activate();
    ++_currentTutorialIndex;
}

}  // namespace Ingame::UI
