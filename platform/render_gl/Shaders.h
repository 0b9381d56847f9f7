/*
 * Supplies the GLSL text for meshes, ground shadows, particles and UI, each as a vertex and a
 * fragment stage. The two stages of a pair are joined by the names of their out and in variables,
 * and attribute locations are fixed in the text, so a change must be matched in the other stage or
 * in the vertex array setup. Mesh and UI stages read the atlas, while shadows and particles take
 * their shape from the distance to the quad's centre.
 */
#pragma once
// The renderer's GLSL programs (OpenGL 3.3 core).

namespace Shaders {

// Meshes, instanced: each instance brings its placement, its material colour and an optional
// picture rectangle of the atlas. Light: one sun with a sky-and-ground ambient, and a little fog.
inline constexpr const char* meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iPicture;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out float vTextured;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Scale without shear: dividing by the squared axis lengths gives the inverse transpose.
    vec3 axes = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(axes, vec3(1e-8)));
    vColor = aColor * iColor;
    vUv = iPicture.xy + aUv * iPicture.zw;
    vTextured = iPicture.z > 0.0 ? 1.0 : 0.0;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Back faces flip their normal, so both sides of a thin surface are lit. A normal pointing up
// takes the sky colour, one pointing down the ground colour, and a level one half of each.
// uToLight must have unit length, as it is not normalised here, and uFog.x and uFog.y must differ.
// With uFog (50, 150), a point 100 away has fog 0.5 and mixes in 0.35 of the fog colour.
inline constexpr const char* meshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
in float vTextured;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec4 base = vColor;
    if (vTextured > 0.5) base *= texture(uAtlas, vUv);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLight * max(dot(n, uToLight), 0.0));
    float fog = clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    outColor = vec4(mix(lit, uFogColor, fog * 0.7), base.a);
}
)";

// Soft round shadows on the ground: corner in aCorner, instance (x, z, radius, opacity).
inline constexpr const char* shadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
    vCorner = aCorner;
    vAlpha = iBlob.w;
    gl_Position = uViewProjection * vec4(iBlob.x + aCorner.x * iBlob.z, 0.03, iBlob.y + aCorner.y * iBlob.z, 1.0);
}
)";

// With corners at -1 and 1 the disc touches the quad's sides and its corners stay clear. Opacity
// is full up to a quarter of the radius; at 0.625 it has dropped to half.
inline constexpr const char* shadowFragment = R"(#version 330 core
in vec2 vCorner;
in float vAlpha;
out vec4 outColor;
void main() {
    float d = length(vCorner);
    outColor = vec4(0.05, 0.06, 0.08, vAlpha * (1.0 - smoothstep(0.25, 1.0, d)));
}
)";

// Particles as quads facing the camera: instance (centre, size) and colour.
inline constexpr const char* particleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenter;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 world = iCenter.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (iCenter.w * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The middle is whitened by up to half, so pure red has (1, 0.5, 0.5) at its centre and its own
// colour from 0.45 outwards. Alpha fades from 0.55 to the rim.
inline constexpr const char* particleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float d = length(vCorner);
    float edge = 1.0 - smoothstep(0.55, 1.0, d);
    vec3 core = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.45, d)) * 0.5);
    outColor = vec4(core, vColor.a * edge);
}
)";

// UI triangles, textured from the atlas and tinted per vertex.
inline constexpr const char* uiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One multiplication serves pictures, glyphs and plain shapes: glyphs are stored as white with
// their coverage in alpha, and plain shapes sample a white texel, so both take the vertex colour.
inline constexpr const char* uiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    outColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace Shaders
