#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/render/frame_collector.h"
#include "host/render/render_backend.h"
#include "host/render/shader_properties.h"

namespace host {

// One draw as the GPU would get it.
struct RecordedDraw {
    const Camera* camera = nullptr;
    const Renderer* renderer = nullptr;
    std::string objectName;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    Mat4 model{1.0f};
    // The material's values with the renderer's own on top; globals are in RecordedFrame.
    ShaderProperties values;

    float Float(std::string_view name) const { return values.FindFloat(name).value_or(0.0f); }
    Color GetColor(std::string_view name) const { return values.FindColor(name).value_or(Color{}); }
};

struct RecordedPass {
    const Camera* camera = nullptr;
    std::string cameraName;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor{};
    size_t drawCount = 0;
    size_t particleCount = 0;
};

struct RecordedFrame {
    int width = 0;
    int height = 0;
    std::vector<RecordedPass> passes;
    std::vector<RecordedDraw> draws;  // in drawing order, all passes
    std::vector<float> screenStates;  // "_State" of each screen effect drawn over the picture
    ShaderProperties globals;
};

// A renderer without a GPU: it walks the scene exactly as the GL renderer does
// and records what it would draw, for tests and headless runs.
class NullRenderer final : public IRenderer {
public:
    void Render(const Scene& scene, const RenderTarget& target) override;

    const RecordedFrame& LastFrame() const { return frame_; }
    int FrameCount() const { return frames_; }
    // The draws of objects with this name in the last frame.
    std::vector<const RecordedDraw*> DrawsOf(std::string_view objectName) const;

private:
    FrameCollector collector_;
    RecordedFrame frame_;
    int frames_ = 0;
};

}  // namespace host
