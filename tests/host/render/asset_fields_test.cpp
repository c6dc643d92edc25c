#include "host/render/asset_fields.h"

#include <gtest/gtest.h>

#include "host/core/registry.h"
#include "host/render/render_components.h"
#include "scene_helpers.h"

namespace annelid::testing {
namespace {

using namespace host;

// Knows a single mesh, "Crate", and answers null to anything else, which gives both a hit and a
// miss without real asset loading.
class OneMeshLibrary final : public IAssetResolver {
public:
    std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override {
        if (kind == "mesh" && name == "Crate")
            return crate;
        return nullptr;
    }
    std::shared_ptr<Mesh> crate = std::make_shared<Mesh>("Crate");
};

TEST(AssetFields, ACopySharesItsOriginalsMeshAndMaterials) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    Scene scene(&registry);
    auto material = std::make_shared<Material>();
    MeshRenderer& original = AddBox(scene, "Block", Vec3(0.0f), material);
    original.castShadows = false;

    GameObject& copy = scene.Copy(original.gameObject(), Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    auto* copiedRenderer = copy.GetComponent<MeshRenderer>();
    auto* copiedFilter = copy.GetComponent<MeshFilter>();
    ASSERT_NE(copiedRenderer, nullptr);
    ASSERT_NE(copiedFilter, nullptr);
    EXPECT_EQ(copiedFilter->mesh, original.gameObject().GetComponent<MeshFilter>()->mesh);
    EXPECT_EQ(copiedRenderer->SharedMaterial(), material);
    EXPECT_FALSE(copiedRenderer->castShadows);
}

TEST(AssetFields, NamedAssetsComeFromTheLibraryAndMistakesSayWhat) {
    OneMeshLibrary library;
    struct Case {
        FieldValue value;
        const IAssetResolver* assets;
        bool ok;
        const char* message;
    };
    // A handle that belongs to no live mesh, without a name to fall back on.
    FieldValue::Record forged;
    forged["handle"] = 999999;
    FieldValue::Record extra;
    extra["$asset"] = "Crate";
    extra["colour"] = "red";
    FieldValue::Record named;
    named["$asset"] = "Crate";
    // A bare string and a record with "$asset" both name a mesh, and a null value is a valid way
    // to say no mesh. The failures must tell apart an unknown name, a missing library, a dead
    // handle, an unexpected key and a value of the wrong type.
    const Case cases[] = {
        {FieldValue("Crate"), &library, true, ""},
        {FieldValue(named), &library, true, ""},
        {FieldValue(), &library, true, ""},
        {FieldValue("Barrel"), &library, false, "no mesh named 'Barrel'"},
        {FieldValue("Crate"), nullptr, false, "no asset library to find mesh 'Crate'"},
        {FieldValue(forged), &library, false, "no live mesh with handle 999999"},
        {FieldValue(extra), &library, false, "unknown key 'colour'"},
        {FieldValue(12), &library, false, "expected the name of a mesh"},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, so an error from an earlier one cannot satisfy a later
        // check.
        DecodeContext ctx;
        ctx.assets = c.assets;
        // Starts out non-null, so the null case passes only if Decode really clears the pointer.
        std::shared_ptr<Mesh> out = std::make_shared<Mesh>("before");
        const bool ok = FieldCodec<std::shared_ptr<Mesh>>::Decode(c.value, out, ctx);
        EXPECT_EQ(ok, c.ok) << c.message << " / " << ctx.error;
        if (c.ok) {
            EXPECT_EQ(out, c.value.IsNull() ? nullptr : library.crate);
        } else {
            EXPECT_NE(ctx.error.find(c.message), std::string::npos) << ctx.error;
        }
    }
}

TEST(AssetFields, AHandleOfAFreedAssetFallsBackToItsName) {
    OneMeshLibrary library;
    FieldValue encoded;
    {
        // The mesh dies at the end of this scope, leaving its handle dead in the encoded value.
        // Decoding then has to use the name, and the result is the library's own Crate, a
        // different object.
        auto temporary = std::make_shared<Mesh>("Crate");
        encoded = FieldCodec<std::shared_ptr<Mesh>>::Encode(temporary);
    }
    DecodeContext ctx;
    ctx.assets = &library;
    std::shared_ptr<Mesh> out;
    ASSERT_TRUE(FieldCodec<std::shared_ptr<Mesh>>::Decode(encoded, out, ctx)) << ctx.error;
    EXPECT_EQ(out, library.crate);

    DecodeContext asMaterial;
    std::shared_ptr<Material> material;
    // Held in a variable so the mesh is alive during the decode: the refusal must come from the
    // wrong asset type, not from a dead handle.
    auto mesh = std::make_shared<Mesh>("Crate");
    EXPECT_FALSE(FieldCodec<std::shared_ptr<Material>>::Decode(
        FieldCodec<std::shared_ptr<Mesh>>::Encode(mesh), material, asMaterial))
        << "a mesh handle is not a material";
}

}  // namespace
}  // namespace annelid::testing
