#pragma once
// The backend's shader bodies (ShaderSource puts the version line in front).
namespace engine::gl::shaders {

// Meshes: a colour lit by one light from above and in front, plus ambient light.
inline constexpr const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LIT_FRAGMENT = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
layout(location = 0) out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (0.35 + 0.65 * diffuse), uColor.a);
}
)";

// Lines, trails and particles: world-space triangles with a colour per vertex.
inline constexpr const char* COLORED_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* COLORED_FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One triangle that covers the screen, made from the vertex number (no vertex data).
inline constexpr const char* FULL_SCREEN_VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* COPY_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

// Red and blue are taken from points pushed outwards and inwards from the centre, more so towards
// the edges: the split grows with the distance from the centre and with the intensity.
inline constexpr const char* CHROMATIC_ABERRATION_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uIntensity;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 fromCentre = vUv - 0.5;
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uIntensity * 0.15;
    float r = texture(uSource, vUv - shift).r;
    vec4 g = texture(uSource, vUv);
    float b = texture(uSource, vUv + shift).b;
    fragColor = vec4(r, g.g, b, g.a);
}
)";

// Full-screen materials (engine::MaterialShader): the picture in uSource, the material's colour in uColor.
inline constexpr const char* INVERT_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 picture = texture(uSource, vUv);
    fragColor = vec4(1.0 - picture.rgb, picture.a);
}
)";

inline constexpr const char* TINT_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv) * uColor; }
)";

// Nothing within a third of the way from the centre to a corner; from there the picture goes
// smoothly towards the colour, reaching the colour's alpha in the corners (about half of it in
// the middle of an edge).
inline constexpr const char* VIGNETTE_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 picture = texture(uSource, vUv);
    float towardsCorner = length(vUv - 0.5) * 1.41421356;
    float edge = smoothstep(0.35, 1.0, towardsCorner);
    fragColor = vec4(mix(picture.rgb, uColor.rgb, edge * uColor.a), picture.a);
}
)";

}  // namespace engine::gl::shaders
