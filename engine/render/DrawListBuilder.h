#pragma once
// Fills a frame's draw list from a scene: its main camera, every active and enabled mesh, line,
// trail and particle renderer, and the post-processing volumes' aberration. Called once a frame,
// after the engine's frame, by whoever draws it (the window) or reads it (tests); a headless run
// never builds one.
#include "engine/render/DrawList.h"
#include "engine/render/RibbonBuilder.h"

namespace engine {

class Camera;
class Scene;

class DrawListBuilder {
public:
    // The list of `scene` as it is now. The list is this builder's, refilled by the next call;
    // its storage is kept from call to call.
    const DrawList& Build(Scene& scene);
    // The same seen through `camera` (null: nothing but the volumes), which may be of another
    // scene: a level being edited, seen through the editor's camera.
    const DrawList& Build(Scene& scene, const Camera* camera);
    const DrawList& List() const { return _list; }

private:
    DrawList _list;
    RibbonBuilder _ribbons;
};

}  // namespace engine
