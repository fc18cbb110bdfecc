#pragma once
// The backdrop as the first frame of a view drew it, kept in a texture and put back in later
// frames with one quad. The backdrop is drawn before anything moves, under the identity
// model-view, so it is the same in every frame until the viewport or the projection changes;
// copying it back (nearest texel, replace) gives the same bytes as clearing and drawing it
// again, at the cost of one texel fetch a pixel. Needs only OpenGL 1.1
// (glCopyTexSubImage2D); where the view does not fit the largest texture, every frame
// clears and draws as before. Where the driver can copy between framebuffers, the backdrop is
// kept in a renderbuffer instead and put back by a copy of its rows (framebufferBlit.h): the
// same bytes again, without a texel fetch.
// Window thread, with the rendering context current.

#include "intro/scene/framebufferBlit.h"

namespace scene {

class BackdropCache {
public:
    BackdropCache() = default;
    explicit BackdropCache(const FramebufferBlit& blit) : blit_(blit) {}
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;
    ~BackdropCache();

    // True when the kept backdrop belongs to the current viewport and projection; it may
    // then be put back instead of clearing and drawing.
    bool matchesView();
    // Fills the whole viewport with the kept backdrop: no blending, no depth test, the
    // texture environment and the matrices as they were, the kept texture left bound.
    void putBack() const;
    // Keeps what the viewport shows now, drawn for the view matchesView last saw.
    void keep();

private:
    bool keepInRenderbuffer();
    void keepInTexture();

    FramebufferBlit blit_;
    unsigned framebuffer_ = 0;
    unsigned renderbuffer_ = 0;
    bool inRenderbuffer_ = false;
    int width_ = 0;
    int height_ = 0;
    float projection_[16] = {};
    bool kept_ = false;
    unsigned texture_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

} // namespace scene
