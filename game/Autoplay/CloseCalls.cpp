/*
 * Keeps a running minimum of the bullet gaps that Look measures and logs it when the game
 * controller raises OnLevelEnded; Forget has to come between scenes, as Look subscribes again only
 * once the old connection is cleared.
 */
#include "Autoplay/CloseCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Autoplay/Observation.h"
#include "Support/GameController.h"
#include "engine/core/Log.h"

namespace Autoplay {

void CloseCalls::Forget() {
    _closest = std::numeric_limits<float>::infinity();
    _levelEnd.Clear();
}

void CloseCalls::Look(const Observation& seen) {
    // The level's end is told as it happens: a run may stop in that very frame.
    if (_levelEnd.Count() == 0) {
        if (Support::GameController* game = Support::GameController::Instance())
            _levelEnd += game->OnLevelEnded.Subscribe(this, &CloseCalls::Tell);
    }
    if (seen.levelEnded || !seen.player.present || seen.player.invincible) return;
    for (const BulletView& bullet : seen.bullets) {
        // Measured surface to surface: centres 1.0 apart with radii 0.1 and 0.4 leave 0.5, and an
        // overlap gives a negative gap.
        const float gap = engine::Vec3::Distance(bullet.position, seen.player.position) - bullet.radius - seen.player.radius;
        _closest = std::min(_closest, gap);
    }
}

void CloseCalls::Tell(bool isVictory) {
    std::string said = std::string("autoplay: ") + (isVictory ? "won" : "lost") + ", closest call ";
    // Still infinite when no bullet was measured.
    if (std::isfinite(_closest)) {
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.3f", static_cast<double>(_closest));
        said += gap;
    } else {
        said += "none";
    }
    engine::Log::Info(said);
}

}  // namespace Autoplay
