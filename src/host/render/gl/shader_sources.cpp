#include "host/render/gl/shader_sources.h"

namespace host::shaders {

const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadowPos;
out float vTwoSided;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // A normal four long is a face's own, given to a mesh that had none: such a
    // face is lit alike from either side.
    vTwoSided = dot(aNormal, aNormal) > 4.0 ? 1.0 : 0.0;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

const std::string_view kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowPos;
in float vTwoSided;
out vec4 fragColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform float uSel;
uniform float uActive;
uniform float uUnlit;
uniform vec4 uPower;
uniform vec4 uPowerGrid;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

// SHADOW_TAPS is 0 (no shadow), 1 (one filtered look-up) or 4 (a soft edge),
// chosen when the program is built: a renderer that shades on the CPU runs both
// sides of a branch, so a switch on a uniform would cost the full filter always.
float Shadow(vec3 n) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float slope = 1.0 - clamp(dot(n, uLightDir), 0.0, 1.0);
    float reference = p.z - (0.0008 + 0.0025 * slope);
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, vec3(p.xy, reference));
#else
    // Four filtered look-ups three quarters of a texel out blur the edge as
    // widely as nine a texel apart did, at less than half the cost.
    vec2 d = 0.75 * uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), reference)) +
                        texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), reference)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), reference)) +
                        texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), reference)));
#endif
    return mix(1.0, lit, uShadowStrength);
#endif
}

void main() {
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    vec3 n = normalize(vNormal);
    if (vTwoSided > 0.5 && dot(n, toEye) < 0.0)
        n = -n;
    vec3 base = vColor.rgb * uColor.rgb;
    vec3 color;
    if (uUnlit > 0.5) {
        color = base;
    } else {
        // Wrapped diffuse keeps the unlit side from going flat black.
        float diffuse = max((dot(n, uLightDir) + 0.25) / 1.25, 0.0);
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        color = base * (ambient + uLightColor * diffuse * Shadow(n));
    }
    float glow = clamp(1.0 - vColor.a, 0.0, 1.0);
    float powered = clamp(uActive, 0.0, 1.0);
    vec3 power = mix(uPowerGrid.rgb, uPower.rgb, powered) * (0.85 + 0.35 * powered);
    color = mix(color, power, glow);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge;  // pow() is two transcendentals on a CPU
    color += uSel * (0.18 + 0.6 * rim) * vec3(1.0, 0.92, 0.55);
    fragColor = vec4(color, uColor.a);
}
)";

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// Empty because only depth is wanted, and the fixed pipeline writes that.
const std::string_view kDepthFragment = R"(
void main() {
}
)";

// Makes one screen-filling triangle from gl_VertexID without vertex buffers: ids 0, 1 and 2 give
// (0,0), (2,0) and (0,2), which become the corners (-1,-1), (3,-1) and (-1,3). The visible part
// has vUv in 0..1.
const std::string_view kCoverVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An iris closing on the middle of the screen as "_State" goes from 0 to 1.
const std::string_view kCoverFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform float uState;
uniform vec4 uColor;
uniform float uAspect;
void main() {
    float s = clamp(uState, 0.0, 1.0);
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
    float edge = 0.05;
    float reach = 0.5 * length(vec2(uAspect, 1.0)) + edge;
    float radius = (1.0 - s) * reach;
    float cover = s >= 1.0 ? 1.0 : smoothstep(radius - edge, radius, length(d));
    if (s <= 0.0)
        cover = 0.0;
    fragColor = vec4(uColor.rgb, cover * uColor.a);
}
)";

// Positions are already in world space, so there is no model matrix. Colour stays at location 2,
// as in the lit shader.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace host::shaders
