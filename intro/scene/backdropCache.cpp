/*
 * Saves a copy of the window's pixels once the backdrop is drawn, and copies it back in later
 * frames instead of drawing the backdrop again. matchesView comes first in a frame: it decides
 * whether the copy still fits the viewport and projection, and if not records the new ones. Then
 * either putBack restores the copy, or the caller draws the backdrop and calls keep, which uses
 * the recorded size. The copy lives in a renderbuffer where blitting works, otherwise in a
 * texture.
 */
#include "intro/scene/backdropCache.h"

#include <GL/gl.h>

#include <algorithm>

namespace scene {

namespace {

// OpenGL 1.1 textures have sides that are powers of two.
int powerOfTwoAtLeast(int size)
{
    // 640 gives 1024, 512 stays 512, and a size of 1 or less gives 1.
    int side = 1;
    while (side < size) {
        side *= 2;
    }
    return side;
}

} // namespace

BackdropCache::~BackdropCache()
{
    // Names are made on first use, so 0 means there is nothing to delete. The OpenGL context they
    // belong to must still be current.
    if (framebuffer_ != 0) {
        const GLuint name = framebuffer_;
        blit_.deleteFramebuffers(1, &name);
    }
    if (renderbuffer_ != 0) {
        const GLuint name = renderbuffer_;
        blit_.deleteRenderbuffers(1, &name);
    }
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
}

bool BackdropCache::matchesView()
{
    GLint view[4] = {0, 0, 0, 0};
    float projection[16];
    glGetIntegerv(GL_VIEWPORT, view);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const bool same = kept_ && view[0] == 0 && view[1] == 0 && view[2] == width_ &&
                      view[3] == height_ && std::equal(projection, projection + 16, projection_);
    if (!same) {
        kept_ = false;
        // The copies start at the window's corner, so a viewport placed elsewhere is recorded as
        // size 0: keep then does nothing, and the backdrop is drawn anew each frame.
        width_ = view[0] == 0 && view[1] == 0 ? view[2] : 0;
        height_ = view[0] == 0 && view[1] == 0 ? view[3] : 0;
        std::copy(projection, projection + 16, projection_);
    }
    return same;
}

void BackdropCache::keep()
{
    if (width_ <= 0 || height_ <= 0) {
        return;
    }
    // If the renderbuffer way fails, the texture is tried in the same call; if that fails too,
    // kept_ stays false and the next frame draws the backdrop again.
    inRenderbuffer_ = blit_.available() && keepInRenderbuffer();
    if (inRenderbuffer_) {
        kept_ = true;
        return;
    }
    keepInTexture();
}

// Framebuffer 0 is the window's; its read and draw buffers are the back buffer.
bool BackdropCache::keepInRenderbuffer()
{
    if (framebuffer_ == 0) {
        GLuint names[2] = {0, 0};
        blit_.genFramebuffers(1, &names[0]);
        blit_.genRenderbuffers(1, &names[1]);
        framebuffer_ = names[0];
        renderbuffer_ = names[1];
    }
    blit_.bindRenderbuffer(renderbufferTarget, renderbuffer_);
    // The storage is set anew on each keep, since the view may have changed size, while the two
    // names are reused.
    blit_.renderbufferStorage(renderbufferTarget, GL_RGB8, width_, height_);
    blit_.bindRenderbuffer(renderbufferTarget, 0);
    blit_.bindFramebuffer(drawFramebufferTarget, framebuffer_);
    blit_.framebufferRenderbuffer(drawFramebufferTarget, colourAttachment0, renderbufferTarget,
                                  renderbuffer_);
    const bool complete =
        blit_.checkFramebufferStatus(drawFramebufferTarget) == framebufferComplete;
    if (complete) {
        blit_.bindFramebuffer(readFramebufferTarget, 0);
        blit_.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
    }
    // Binds the window for both reading and drawing again, also after a failure; otherwise the
    // following passes would draw into the renderbuffer.
    blit_.bindFramebuffer(framebufferTarget, 0);
    // OpenGL holds an error until it is read, so one raised before this method also counts as a
    // failure here.
    return complete && glGetError() == GL_NO_ERROR;
}

void BackdropCache::keepInTexture()
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int wide = powerOfTwoAtLeast(width_);
    const int high = powerOfTwoAtLeast(height_);
    if (wide > largest || high > largest) {
        return;
    }
    if (texture_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The texture is made anew only when its rounded size changes: 640 × 480 and 800 × 500 both
    // use 1024 × 512. GL_NEAREST is needed for the minifying filter, as the default one expects
    // mipmaps and there are none.
    if (wide != textureWidth_ || high != textureHeight_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, wide, high, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        textureWidth_ = wide;
        textureHeight_ = high;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
    kept_ = glGetError() == GL_NO_ERROR;
}

void BackdropCache::putBack() const
{
    // The blit ignores both settings, but the textured quad needs them off to replace every pixel.
    // They are left off on either path, so a later pass that blends must enable blending itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (inRenderbuffer_) {
        blit_.bindFramebuffer(readFramebufferTarget, framebuffer_);
        blit_.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        blit_.bindFramebuffer(readFramebufferTarget, 0);
        return;
    }
    // Pixel x's centre, x + 0.5, falls on texel x: s = (x + 0.5) / textureWidth.
    const float s = static_cast<float>(width_) / static_cast<float>(textureWidth_);
    const float t = static_cast<float>(height_) / static_cast<float>(textureHeight_);
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel here. With width 640 in a texture 1024 wide, s is 0.625, and the
    // centre of pixel 100 gets 100.5 / 640 × 0.625 = 100.5 / 1024, the middle of texel 100.
    glOrtho(0.0, width_, 0.0, height_, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(s, 0.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(s, t);
    glVertex2f(w, h);
    glTexCoord2f(0.0f, t);
    glVertex2f(0.0f, h);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // GL_REPLACE kept the current colour out of the copy; GL_MODULATE is set here outright, not
    // restored from a saved value. The kept texture stays bound, so the next textured pass must
    // bind its own.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

} // namespace scene
