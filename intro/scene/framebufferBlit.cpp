/*
 * Decides at run time whether the driver can copy between framebuffers: offered asks the context's
 * version and extension strings, then findFramebufferBlit looks up the entry points by name. A
 * rendering context must be current.
 */
#include "intro/scene/framebufferBlit.h"

#include <cstdlib>

#include "intro/platform/glProcedures.h"
#include "intro/scene/multitexture.h"

namespace scene {

namespace {

bool offered()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the first dot, so "4.6.0" gives 4 and passes; "2.1" gives 2 and leaves the
    // answer to the extension list.
    if (version != nullptr && std::atoi(version) >= 3) {
        return true;
    }
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return namesExtension(extensions, "GL_ARB_framebuffer_object");
}

template <typename Procedure>
bool find(Procedure& procedure, const char* name)
{
    procedure = reinterpret_cast<Procedure>(platform::findGlProcedure(name));
    return procedure != nullptr;
}

} // namespace

FramebufferBlit findFramebufferBlit()
{
    FramebufferBlit found;
    if (!offered()) {
        return found;
    }
    const bool all = find(found.genFramebuffers, "glGenFramebuffers") &&
                     find(found.deleteFramebuffers, "glDeleteFramebuffers") &&
                     find(found.bindFramebuffer, "glBindFramebuffer") &&
                     find(found.genRenderbuffers, "glGenRenderbuffers") &&
                     find(found.deleteRenderbuffers, "glDeleteRenderbuffers") &&
                     find(found.bindRenderbuffer, "glBindRenderbuffer") &&
                     find(found.renderbufferStorage, "glRenderbufferStorage") &&
                     find(found.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                     find(found.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                     find(found.blitFramebuffer, "glBlitFramebuffer");
    // The search stops at the first name not found, with the earlier pointers already set; they
    // are cleared so that a caller gets a full set or an empty one.
    if (!all) {
        found = FramebufferBlit{};
    }
    return found;
}

} // namespace scene
