/*
 * Holds the GLSL text that Program compiles after adding the version header and defines. Vertex
 * stages hand v_ values to the fragment stage they are linked with, and their attribute locations
 * must agree with the vertex arrays set up in C++. Uniforms are found by name, and setting a
 * missing one is silently ignored, so a rename here must be matched in the passes. Surfaces,
 * billboards and lines share one fog curve, exp(-(distance * density)^2), while billboards, lines
 * and UI write colour already multiplied by alpha.
 */
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {

// The world position is worked out once and reused for lighting, fog and the shadow lookup. The
// texture transform holds scale in xy and offset in zw: a coordinate of 0.5 with scale 2 and
// offset 0.25 becomes 1.25. Normals may leave here at any length, since the fragment stage
// normalizes them.
const std::string_view ShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform vec4 u_textureTransform;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_textureTransform.xy + u_textureTransform.zw;
    v_color = a_color;
    v_shadow = u_shadowMatrix * world;
    gl_Position = u_viewProjection * world;
}
)";

// The array sizes and loop bound of 8 must match SceneLighting::kMaxLights. Points outside the
// shadow map count as lit, and the depth bias grows from 0.0015 facing the sun to 0.0055 at
// grazing angles to stop surfaces shadowing themselves. Four lookups are averaged: half lit at
// strength 0.8 gives 0.6. Local lights fade as (1 - d²/r²)², so 0.5625 at half range; a spot
// cosine of -2 skips the cone test. A fire radius of zero disables burning. Over-bright colour is
// scaled down before fog: (2, 1, 0.5) becomes (1, 0.5, 0.25).
const std::string_view ShaderSources::kSurfaceFragment = R"(
precision highp float;

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;

uniform vec4 u_mainColor;
uniform vec3 u_emission;
uniform float u_smoothness;
uniform sampler2D u_mainTexture;

uniform vec3 u_cameraPosition;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform int u_lightCount;
uniform vec4 u_lightPositionRange[8];
uniform vec4 u_lightColor[8];
uniform vec4 u_lightSpot[8];
uniform vec4 u_fog;

uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;

#ifdef BURNABLE
uniform vec4 u_fireOrigin;
uniform vec4 u_fireColor;
uniform vec4 u_fireLevels;
uniform float u_time;
#endif

out vec4 o_color;

float SunShadow(vec3 normal) {
    if (u_shadowStrength <= 0.0) {
        return 1.0;
    }
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(normal, -u_sunDirection), 0.0, 1.0);
    float z = p.z - 0.0015 - 0.004 * slope;
    float lit = 0.0;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * u_shadowTexel, z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, z));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * u_shadowTexel, z));
    return mix(1.0, lit * 0.25, u_shadowStrength);
}

#ifdef BURNABLE
vec3 CellHash(vec3 p) {
    return fract(sin(vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
                          dot(p, vec3(113.5, 271.9, 124.6)))) * 43758.5453);
}

// Distance to the nearest border between cells: 0 on the cracks, where embers glow.
float Cracks(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = fract(p);
    float nearest = 8.0;
    float second = 8.0;
    for (int z = -1; z <= 1; ++z) {
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                vec3 g = vec3(float(x), float(y), float(z));
                vec3 r = g + CellHash(cell + g) - f;
                float d = dot(r, r);
                if (d < nearest) {
                    second = nearest;
                    nearest = d;
                } else if (d < second) {
                    second = d;
                }
            }
        }
    }
    return sqrt(second) - sqrt(nearest);
}
#endif

void main() {
    vec4 albedo = u_mainColor * v_color * texture(u_mainTexture, v_uv);
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) {
        normal = -normal;
    }
    vec3 emission = u_emission;

#ifdef BURNABLE
    float reach = distance(v_world, u_fireOrigin.xyz);
    float inside = 1.0 - smoothstep(u_fireOrigin.w - 0.25, u_fireOrigin.w + 0.05, reach);
    inside *= step(0.0001, u_fireOrigin.w);
    albedo.rgb = mix(albedo.rgb, vec3(0.05, 0.045, 0.04), u_fireLevels.y * inside);
    float drift = u_time * u_fireLevels.w;
    float embers = 1.0 - smoothstep(0.0, 0.3, Cracks(v_world * 1.6 + vec3(0.0, -0.5 * drift, 0.3 * drift)));
    float strength = mix(u_fireLevels.z, u_fireColor.a, u_fireLevels.x);
    emission += u_fireColor.rgb * strength * inside * (0.25 + 0.75 * embers);
#endif

    vec3 color;
#ifdef UNLIT
    color = albedo.rgb;
#else
    vec3 view = normalize(u_cameraPosition - v_world);
    float upness = normal.y * 0.5 + 0.5;
    vec3 light = mix(u_ambientGround, u_ambientSky, upness);
    float shininess = mix(8.0, 96.0, u_smoothness);
    float specularScale = 0.04 + 0.3 * u_smoothness;
    vec3 specular = vec3(0.0);

    vec3 toSun = -u_sunDirection;
    float sunDiffuse = max(dot(normal, toSun), 0.0);
    if (sunDiffuse > 0.0) {
        float shadow = SunShadow(normal);
        light += u_sunColor * sunDiffuse * shadow;
        vec3 halfway = normalize(toSun + view);
        specular += u_sunColor * pow(max(dot(normal, halfway), 0.0), shininess) * specularScale * shadow;
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= u_lightCount) {
            break;
        }
        vec3 offset = u_lightPositionRange[i].xyz - v_world;
        float distanceSq = dot(offset, offset);
        float range = u_lightPositionRange[i].w;
        float falloff = clamp(1.0 - distanceSq / (range * range), 0.0, 1.0);
        falloff *= falloff;
        vec3 toLight = offset * inversesqrt(max(distanceSq, 1e-6));
        if (u_lightSpot[i].w > -1.5) {
            float cone = dot(-toLight, u_lightSpot[i].xyz);
            falloff *= smoothstep(u_lightSpot[i].w, u_lightSpot[i].w + 0.05, cone);
        }
        float diffuse = max(dot(normal, toLight), 0.0);
        light += u_lightColor[i].rgb * diffuse * falloff;
        vec3 halfway = normalize(toLight + view);
        specular += u_lightColor[i].rgb * pow(max(dot(normal, halfway), 0.0), shininess) * specularScale * falloff;
    }
    color = albedo.rgb * light + specular;
#endif
    color += emission;

    // Over-bright colours keep their hue instead of bleaching to white.
    float peak = max(color.r, max(color.g, color.b));
    if (peak > 1.0) {
        color /= peak;
    }
    if (u_fog.w > 0.0) {
        float d = distance(u_cameraPosition, v_world) * u_fog.w;
        color = mix(u_fog.rgb, color, exp(-d * d));
    }
    o_color = vec4(max(color, vec3(0.0)), albedo.a);
}
)";

// Reads only attribute 0, the same position slot as kSurfaceVertex. The light matrix leads to clip
// space, whereas u_shadowMatrix there leads to 0..1 texture space; both must describe the same sun
// view or shadows shift away from their casters.
const std::string_view ShaderSources::kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightMatrix;
uniform mat4 u_model;
void main() {
    gl_Position = u_lightMatrix * u_model * vec4(a_position, 1.0);
}
)";

// Depth is written without any fragment output, so the body stays empty. No texture is read, so a
// caster's alpha has no effect on its shadow.
const std::string_view ShaderSources::kShadowFragment = R"(
void main() {
}
)";

// The third part of a_turnAddSprite picks one of three cells side by side in the sprite texture
// and also the shape: above 1.5 is a streak along a_axis, otherwise a quad turned by the angle in
// x. Corners run from -0.5 to 0.5, so sprite 1 covers u from 1/3 to 2/3, and its quad is 1.6 times
// as tall as wide. A streak seen end-on has no sideways direction, so it takes the camera's right;
// a zero axis takes the camera's up.
const std::string_view ShaderSources::kBillboardVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerSize;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_turnAddSprite;
layout(location = 4) in vec3 a_axis;

uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;
uniform float u_pixelSpan;

out vec2 v_uv;
out vec4 v_color;
out float v_additive;
out float v_fog;

void main() {
    float sprite = a_turnAddSprite.z;
    vec3 world;
    if (sprite > 1.5) {
        // A streak lies along its axis and turns about it to face the camera; it reaches just past
        // its ends, enough to close the seam where the stream bends, too little to show beads.
        float axisLength = length(a_axis);
        vec3 along = axisLength > 1e-5 ? a_axis / axisLength : u_cameraUp;
        vec3 side = cross(along, u_cameraPosition - a_centerSize.xyz);
        side = length(side) > 1e-5 ? normalize(side) : u_cameraRight;
        // Never thinner than three pixels: from across the street a jet is still a jet.
        float width = max(a_centerSize.w, 3.0 * u_pixelSpan * distance(u_cameraPosition, a_centerSize.xyz));
        world = a_centerSize.xyz + side * (a_corner.x * width) +
                along * (a_corner.y * (axisLength + 0.1 * width));
    } else {
        float c = cos(a_turnAddSprite.x);
        float s = sin(a_turnAddSprite.x);
        vec2 turned = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y);
        // Flames are tongues, taller than wide.
        turned.y *= 1.0 + 0.6 * sprite;
        world = a_centerSize.xyz + (u_cameraRight * turned.x + u_cameraUp * turned.y) * a_centerSize.w;
    }
    gl_Position = u_viewProjection * vec4(world, 1.0);
    v_uv = vec2((a_corner.x + 0.5 + sprite) / 3.0, a_corner.y + 0.5);
    v_color = a_color;
    v_additive = a_turnAddSprite.y;
    float d = distance(u_cameraPosition, world) * u_fog.w;
    v_fog = u_fog.w > 0.0 ? exp(-d * d) : 1.0;
}
)";

// Output is premultiplied and expects blending by one and one minus source alpha. That lets a
// single draw mix both kinds: v_additive 0 covers the background by its coverage, while 1 writes
// zero alpha and only adds light.
const std::string_view ShaderSources::kBillboardFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in float v_additive;
in float v_fog;
uniform sampler2D u_sprites;
uniform vec4 u_fog;
out vec4 o_color;
void main() {
    float coverage = texture(u_sprites, v_uv).r * v_color.a;
    if (coverage <= 0.002) {
        discard;
    }
    vec3 own = clamp(v_color.rgb, 0.0, 1.0);
    // Only the share that covers what lies behind takes on the fog's colour: light added over an
    // already fogged background fades out with distance, or it would pile fog on fog and glow.
    vec3 color = own * v_fog + (1.0 - v_additive) * (1.0 - v_fog) * u_fog.rgb;
    o_color = vec4(color * coverage, coverage * (1.0 - v_additive));
}
)";

// Positions arrive in world space, so there is no model matrix. Fog is worked out per vertex and
// interpolated along the ribbon: density 0.01 at 100 units leaves exp(-1), about 0.37, of the
// line's own colour.
const std::string_view ShaderSources::kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;
out vec4 v_color;
out float v_fog;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_color = a_color;
    float d = distance(u_cameraPosition, a_position) * u_fog.w;
    v_fog = u_fog.w > 0.0 ? exp(-d * d) : 1.0;
}
)";

// Fog changes the colour but not the alpha, and the multiplication by alpha comes last so that the
// fog's share is weighted too.
const std::string_view ShaderSources::kLineFragment = R"(
precision highp float;
in vec4 v_color;
in float v_fog;
uniform vec4 u_fog;
out vec4 o_color;
void main() {
    vec3 color = mix(u_fog.rgb, clamp(v_color.rgb, 0.0, 1.0), v_fog);
    o_color = vec4(color * v_color.a, v_color.a);
}
)";

// a_extra is interpolated like the rest, so mask kind and texture mode must be equal on a
// triangle's three vertices; the fragment stage adds 0.5 before truncating to absorb rounding.
// Backdrop mode reads xy as tint strength and saturation, the same slots a mask uses for its
// point.
const std::string_view ShaderSources::kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_extra;
void main() {
    gl_Position = u_matrix * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_extra = a_extra;
}
)";

// extra: mask point (x, y), mask kind (0 none, 1 square, 2 disc), texture mode (0 colour, 1 coverage
// in the red channel, 2 blurred backdrop with saturation extra.y, tinted by the colour with strength
// extra.x).
const std::string_view ShaderSources::kUiFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_extra;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    int mask = int(v_extra.z + 0.5);
    int mode = int(v_extra.w + 0.5);
    float edge = 1.0;
    if (mask == 1) {
        vec2 a = abs(v_extra.xy);
        if (max(a.x, a.y) > 1.0) {
            discard;
        }
    } else if (mask == 2) {
        float r = length(v_extra.xy);
        float w = max(fwidth(r), 1e-4);
        edge = 1.0 - smoothstep(1.0 - w, 1.0, r);
        if (edge <= 0.0) {
            discard;
        }
    }
    vec4 color;
    if (mode == 1) {
        color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
    } else if (mode == 2) {
        vec3 blurred = texture(u_texture, v_uv).rgb;
        float grey = dot(blurred, vec3(0.299, 0.587, 0.114));
        blurred = mix(vec3(grey), blurred, v_extra.y);
        color = vec4(mix(blurred, v_color.rgb, v_extra.x), v_color.a);
    } else {
        color = texture(u_texture, v_uv) * v_color;
    }
    color.a *= edge;
    o_color = vec4(color.rgb * color.a, color.a);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Indices 0, 1 and 2 give corners (0,0),
// (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and (-1,3). The part inside the window
// sees v_uv from 0 to 1, with no diagonal seam.
const std::string_view ShaderSources::kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), so brightness is kept. The fractional
// offsets fall between texels and count on linear filtering: with u_step one texel long, five
// lookups cover nine texels. A full blur takes two runs, one along each axis.
const std::string_view ShaderSources::kBlurFragment = R"(
precision highp float;
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
out vec4 o_color;
void main() {
    vec3 sum = texture(u_source, v_uv).rgb * 0.2270270;
    sum += texture(u_source, v_uv + u_step * 1.3846153).rgb * 0.3162162;
    sum += texture(u_source, v_uv - u_step * 1.3846153).rgb * 0.3162162;
    sum += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702702;
    sum += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702702;
    o_color = vec4(sum, 1.0);
}
)";

} // namespace engine::gl
