/*
 * Copies a UI list's vertices and indices to the GPU once per Draw, then issues one indexed draw
 * per batch with the texture its source names. The constructor records the vertex layout in a
 * vertex array that Draw binds again. Draw sets the blend and depth state it needs and leaves
 * blending and the depth test off and depth writes on, so a later pass that wants the test must
 * enable it.
 */
#include "engine/render/gl/UiPass.h"

#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace engine::gl {

UiPass::UiPass() : program_("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment) {
    using Vertex = UiDrawList::Vertex;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Draw fills the index buffer without binding it
    // again. It does not remember the array buffer binding, which Draw therefore repeats before
    // uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, extra)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

int UiPass::Draw(const UiDrawList& list, const Matrix4& matrix, TextureCache& textures, unsigned backdrop,
                 bool depthTested) {
    // Returns before touching any GL state.
    if (list.empty()) {
        return 0;
    }
    program_.Use();
    program_.Set("u_matrix", matrix);
    program_.Set("u_texture", 0);
    // Coplanar widgets of one canvas must all pass, so the test is less-or-equal and nothing is
    // written: order alone decides which of them is on top.
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added whole and the background scaled by 1 -
    // alpha: alpha 0.25 keeps 0.75 of what lies behind.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiDrawList::Vertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    // Texture lookups may upload and so bind on the active unit; choosing unit 0 first keeps that
    // to the unit u_texture reads.
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawList::Batch& batch : list.batches()) {
        unsigned texture = textures.white();
        switch (batch.source.kind) {
        case UiDrawList::Source::Kind::White:
            break;
        case UiDrawList::Source::Kind::Sprite:
            texture = textures.Get(batch.source.sprite);
            break;
        case UiDrawList::Source::Kind::Font:
            texture = textures.Get(*batch.source.font);
            break;
        case UiDrawList::Source::Kind::Backdrop:
            // A backdrop of 0 means there is none, and white takes its place.
            texture = backdrop ? backdrop : textures.white();
            break;
        }
        // Bound after the lookup, since an upload leaves its own texture bound.
        glBindTexture(GL_TEXTURE_2D, texture);
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at 6 * 4 =
        // 24.
        glDrawElements(
            GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return static_cast<int>(list.indices().size() / 3);
}

} // namespace engine::gl
