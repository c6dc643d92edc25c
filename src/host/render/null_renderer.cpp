/*
 * Turns a scene into a plain record of passes and draws instead of GPU work. Render has the
 * collector walk the scene, then copies each camera pass and its items into frame_, which starts
 * empty on each call. DrawsOf searches that record by object name.
 */
#include "host/render/null_renderer.h"

#include "host/core/game_object.h"
#include "host/render/shader_globals.h"

namespace host {

// The record borrows its camera, renderer, mesh and material pointers, so they hold only while
// those objects live; names, matrices and shader values are copies.
void NullRenderer::Render(const Scene& scene, const RenderTarget& target) {
    collector_.Collect(scene, target.width, target.height);
    frame_ = RecordedFrame{};
    frame_.width = target.width;
    frame_.height = target.height;
    for (const CameraPass& pass : collector_.Passes()) {
        RecordedPass recorded;
        recorded.camera = pass.camera;
        recorded.cameraName = pass.camera->gameObject().Name();
        recorded.clearFlags = pass.camera->clearFlags;
        recorded.clearColor = pass.camera->backgroundColor;
        recorded.drawCount = pass.itemCount;
        for (ParticleSystem* system : collector_.Particles(pass))
            recorded.particleCount += system->Particles().size();
        frame_.passes.push_back(recorded);
        for (const DrawItem& item : collector_.Items(pass)) {
            RecordedDraw draw;
            draw.camera = pass.camera;
            draw.renderer = item.renderer;
            draw.objectName = item.renderer->gameObject().Name();
            draw.mesh = item.mesh;
            draw.material = item.material;
            draw.subMesh = item.subMesh;
            draw.model = *item.model;
            draw.values = item.material->Properties();
            // Merged second so the renderer's value replaces the material's under the same name.
            draw.values.Merge(item.renderer->PropertyValues().Values());
            frame_.draws.push_back(std::move(draw));
        }
    }
    for (ScreenEffect* effect : collector_.Effects())
        frame_.screenStates.push_back(effect->State());
    frame_.globals = ShaderGlobals::Values();
    ++frames_;
}

// The pointers lead into frame_.draws, so the next Render invalidates them.
std::vector<const RecordedDraw*> NullRenderer::DrawsOf(std::string_view objectName) const {
    std::vector<const RecordedDraw*> out;
    for (const RecordedDraw& draw : frame_.draws) {
        if (draw.objectName == objectName)
            out.push_back(&draw);
    }
    return out;
}

}  // namespace host
