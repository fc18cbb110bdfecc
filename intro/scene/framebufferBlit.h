#pragma once
// A copy of pixels between framebuffers without drawing (OpenGL 3.0 framebuffer objects and
// glBlitFramebuffer, or the ARB extension of the same names), where the driver offers it.
// Between framebuffers of one pixel format and size, with no scaling, llvmpipe copies the
// rows as they are, far cheaper than a textured quad over the whole view. Looked up at run
// time, since OpenGL 1.1 is all the intro may count on.

#include <GL/gl.h>

namespace scene {

inline constexpr GLenum framebufferTarget = 0x8D40;     // GL_FRAMEBUFFER
inline constexpr GLenum readFramebufferTarget = 0x8CA8; // GL_READ_FRAMEBUFFER
inline constexpr GLenum drawFramebufferTarget = 0x8CA9; // GL_DRAW_FRAMEBUFFER
inline constexpr GLenum renderbufferTarget = 0x8D41;    // GL_RENDERBUFFER
inline constexpr GLenum colourAttachment0 = 0x8CE0;     // GL_COLOR_ATTACHMENT0
inline constexpr GLenum framebufferComplete = 0x8CD5;   // GL_FRAMEBUFFER_COMPLETE

struct FramebufferBlit {
    using GenNames = void(APIENTRY*)(GLsizei count, GLuint* names);
    using DeleteNames = void(APIENTRY*)(GLsizei count, const GLuint* names);
    using BindName = void(APIENTRY*)(GLenum target, GLuint name);
    using Storage = void(APIENTRY*)(GLenum target, GLenum format, GLsizei width, GLsizei height);
    using AttachRenderbuffer = void(APIENTRY*)(GLenum target, GLenum attachment,
                                               GLenum renderbufferTarget, GLuint renderbuffer);
    using CheckStatus = GLenum(APIENTRY*)(GLenum target);
    using Blit = void(APIENTRY*)(GLint x0, GLint y0, GLint x1, GLint y1, GLint toX0, GLint toY0,
                                 GLint toX1, GLint toY1, GLbitfield mask, GLenum filter);

    GenNames genFramebuffers = nullptr;
    DeleteNames deleteFramebuffers = nullptr;
    BindName bindFramebuffer = nullptr;
    GenNames genRenderbuffers = nullptr;
    DeleteNames deleteRenderbuffers = nullptr;
    BindName bindRenderbuffer = nullptr;
    Storage renderbufferStorage = nullptr;
    AttachRenderbuffer framebufferRenderbuffer = nullptr;
    CheckStatus checkFramebufferStatus = nullptr;
    Blit blitFramebuffer = nullptr;

    bool available() const { return blitFramebuffer != nullptr; }
};

// The entry points for the current context, or none (available() false) when the driver
// offers neither OpenGL 3.0 nor the extension.
FramebufferBlit findFramebufferBlit();

} // namespace scene
