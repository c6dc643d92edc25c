/*
 * Lets a component field of type ISoundPlayer* be stored as a link to a game object. Encode goes
 * from the player to the object that carries it, and Decode looks the player up on the linked
 * object again.
 */
#include "animation/sound_player.h"

#include "host/core/game_object.h"

namespace host {

FieldValue FieldCodec<annelid::ISoundPlayer*>::Encode(annelid::ISoundPlayer* player) {
    auto* component = dynamic_cast<Component*>(player);
    if (!component)
        return FieldValue();
    return FieldValue(ObjectLink{"", &component->gameObject(), ""});
}

bool FieldCodec<annelid::ISoundPlayer*>::Decode(const FieldValue& value, annelid::ISoundPlayer*& out,
                                                DecodeContext& ctx) {
    GameObject* object = nullptr;
    if (!detail::ResolveLink(value, object, ctx))
        return false;
    // An empty link is valid and means no player, which is why the animations test their players
    // for null.
    if (!object) {
        out = nullptr;
        return true;
    }
    out = object->GetComponent<annelid::ISoundPlayer>();
    if (!out)
        return ctx.Fail("object '" + object->Name() + "' has no sound player");
    return true;
}

}  // namespace host
