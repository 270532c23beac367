/*
 * Holds GLSL text for three vertex and fragment pairs: lit instanced surfaces, camera-facing
 * particles, and a plain one-matrix pair for everything else. Within a pair the vertex stage's
 * outputs are the fragment stage's inputs, so a name, a type or an #ifdef guard has to change on
 * both sides, and both surface stages need the same LIGHTS and TEXTURED defines. The fragment
 * stages share one packing of fog in uFog, but the surface pair measures fog depth along the view
 * direction while the other two use the straight distance to the camera.
 */
#include "engine/render/builtin_shaders.h"

namespace engine::render::shaders {

// Variants: LIGHTS adds point lights and wet surfaces (they need the world position and normal
// per pixel), TEXTURED the main texture. A software rasteriser pays for every value passed
// from vertex to pixel, so the plain variant passes as few as it can.
const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uSunDir;
out vec4 vColor;
out vec2 vSun;      // sunlight on the front and on the back of the face
out float vDepth;   // distance along the view direction, linear across a face
#ifdef LIGHTS
out vec3 vWorldPos;
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals go through the cofactor matrix: the inverse transpose up to scale, without an
  // inverse per vertex; the determinant's sign keeps mirrored parts facing out.
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float det = dot(c0, cross(c1, c2));
  vec3 n = normalize(cof * aNormal * (det < 0.0 ? -1.0 : 1.0));
  // Faces are flat, so sunlight computed here is the same at every pixel of a face.
  float sun = dot(n, -uSunDir);
  vSun = vec2(max(sun, 0.0), max(-sun, 0.0));
  vDepth = dot(world.xyz - uCameraPos, uCameraForward);
  vColor = aColor * aTint;
#ifdef LIGHTS
  vWorldPos = world.xyz;
  vNormal = n;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
  gl_Position = uViewProj * world;
}
)";

// The front or back value of vSun is picked by gl_FrontFacing, and the normal is flipped likewise,
// so both sides of a face are lit. Point light falls off as the square of (1 - distance / range):
// at half the range a quarter is left. The loop's 4 and the array sizes must agree with
// kMaxPointLights. At full wetness the lit colour drops to 65 percent before the sheen is added.
// Fog from 100 to 300 metres gives uFog.y = 0.005, so a pixel at depth 200 is half fogged; alpha
// is left alone.
const std::string_view kSurfaceFragment = R"(
in vec4 vColor;
in vec2 vSun;
in float vDepth;
#ifdef LIGHTS
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform float uWetDry;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
uniform float uUnlit;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), on
out vec4 fragColor;
void main() {
  vec4 albedo = vColor;
#ifdef TEXTURED
  albedo *= texture(uTexture, vUv);
#endif
  vec3 rgb = albedo.rgb;
  // A uniform branch: software rasterisers skip the untaken side for the whole draw.
  if (uUnlit < 0.5) {
    vec3 light = uAmbient + uSunColor * (gl_FrontFacing ? vSun.x : vSun.y);
#ifdef LIGHTS
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPosRange[i].xyz - vWorldPos;
      float dist = length(d);
      float fall = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
      light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    rgb *= light;
    // Wet surfaces read darker, with a sheen where they face the sun.
    float wet = clamp(uWetDry, 0.0, 1.0);
    if (wet > 0.0) {
      vec3 h = normalize(-uSunDir + normalize(uCameraPos - vWorldPos));
      float sheen = pow(max(dot(n, h), 0.0), 24.0);
      rgb = rgb * (1.0 - 0.35 * wet) + uSunColor * sheen * 0.35 * wet;
    }
#else
    rgb *= light;
#endif
  }
  float fog = uFog.z * clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(rgb, uFogColor.rgb, fog), albedo.a);
}
)";

// The corner is turned first, then laid along the camera's right and up axes and scaled by the
// size in aCenterSize.w. Corners must span -0.5..0.5, since vUv adds 0.5 to reach 0..1; the size
// is then the full width. The uv comes from the unturned corner, so the image turns with the quad.
// aRotation goes straight into sin and cos and so is in radians, whereas Particle::rotation is in
// degrees.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorldPos;
void main() {
  float s = sin(aRotation), c = cos(aRotation);
  vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = aCenterSize.xyz + (uCamRight * k.x + uCamUp * k.y) * aCenterSize.w;
  vColor = aColor;
  vUv = aCorner + 0.5;
  vWorldPos = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// uAdditive picks between two fog results: at 0 the colour moves toward the fog colour, at 1 it is
// scaled by (1 - fog), so at fog 0.25 three quarters of the light remains. Mixing fog colour into
// an additive sprite would add that colour again with every overlapping quad. Alpha is the same in
// both cases.
const std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorldPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor * texture(uTexture, vUv);
  float fog = uFog.z * clamp((length(uCameraPos - vWorldPos) - uFog.x) * uFog.y, 0.0, 1.0);
  // Added light fades out in fog; blended smoke takes the fog colour.
  c.rgb = mix(mix(c.rgb, uFogColor.rgb, fog), c.rgb * (1.0 - fog), uAdditive);
  fragColor = c;
}
)";

// Fog distance is taken from aPosition as given, so it has meaning only for vertices in world
// space; those in another space, such as pixels, need uFog.z at 0.
const std::string_view kBasicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorldPos;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorldPos = aPosition;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// uFog.z is only a switch here, not a factor as in the other two fragment shaders: 0.5 would give
// full fog in this one and half fog in those. With uTextured at 0.5 or below, the colour is uColor
// times the vertex colour alone.
const std::string_view kBasicFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorldPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor;
  if (uTextured > 0.5) c *= texture(uTexture, vUv);
  if (uFog.z > 0.0) {
    float fog = clamp((length(uCameraPos - vWorldPos) - uFog.x) * uFog.y, 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor.rgb, fog);
  }
  fragColor = c;
}
)";

}  // namespace engine::render::shaders
