/*
 * Stores a clip in an authored field as a reference to an asset of the clip library's kind,
 * leaving the format to the host's shared asset helpers.
 */
#include "animation/clip_field.h"

#include "host/render/asset_fields.h"

namespace host {

FieldValue FieldCodec<std::shared_ptr<const annelid::KeyframeClip>>::Encode(
    const std::shared_ptr<const annelid::KeyframeClip>& clip) {
    return detail::EncodeAsset(std::const_pointer_cast<annelid::KeyframeClip>(clip),
                               annelid::ClipLibrary::kAssetKind, clip ? clip->name : std::string());
}

bool FieldCodec<std::shared_ptr<const annelid::KeyframeClip>>::Decode(
    const FieldValue& value, std::shared_ptr<const annelid::KeyframeClip>& out, DecodeContext& ctx) {
    std::shared_ptr<void> asset;
    if (!detail::DecodeAsset(value, annelid::ClipLibrary::kAssetKind, asset, ctx))
        return false;
    // The cast from void relies on assets of this kind being KeyframeClip objects.
    out = std::static_pointer_cast<const annelid::KeyframeClip>(asset);
    return true;
}

}  // namespace host
