#pragma once

#include <string>
#include <string_view>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "meshes/styles.h"

namespace annelid {

// Which look a level object takes, from the components it carries: "head",
// "body", "line", "button", "goal", "bomb", "laser", "piston", "expander",
// "counter", "crystal", "wireless", "laserLink", "relay", "block", "glass",
// "splitting", "brittle", "wall", or
// empty for objects that show nothing (markers, the root).
std::string_view LookKind(const host::GameObject& object);

// The name of the style the level asks for: the `style` field of a component
// on the level root (the terrain component), or empty.
std::string LevelStyleName(const host::GameObject& levelRoot);

// Dresses a loaded level, once, after it is instantiated and before it starts
// (so the start snapshot records the worm colours): the terrain mesh on the root, and on every object a
// model, its material, the state styles and the small components that keep the
// look in step with the rules (cell placement, worm colours and taper, power
// glow, wires, source icons). Sets the style's power colours as shader globals
// and makes the style the library worm materials are looked up in, so `styles`
// must outlive the level. Returns the style used, or none when nothing is loaded.
const LevelStyle* BuildLevelLooks(host::Scene& scene, host::GameObject& levelRoot, const Styles& styles);
void BuildLevelLooks(host::Scene& scene, host::GameObject& levelRoot, const LevelStyle& style);

// Dresses one object that joins the level during play (a grown body) as the
// level's own objects were dressed. An object that is dressed already (a copy
// of one, as a split block's pieces are) is left as it is. Returns whether it
// dressed the object.
bool DressLevelObject(host::Scene& scene, host::GameObject& object, const LevelStyle& style);
// Whether the object already wears a look.
bool IsDressed(const host::GameObject& object);

}  // namespace annelid
