/*
 * Turns a drawing area's size into an OpenGL viewport and perspective projection.
 */
#include "intro/show/projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace show {

ViewSetup viewFor(int width, int height)
{
    ViewSetup view;
    view.width = width;
    // A height of 0 would make the division below fail; 640 × 480 gives an aspect of about 1.33.
    view.height = height == 0 ? 1 : height;
    view.aspect = static_cast<double>(view.width) / static_cast<double>(view.height);
    return view;
}

void resizeView(int width, int height)
{
    const ViewSetup view = viewFor(width, height);
    glViewport(0, 0, view.width, view.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(view.fieldOfView, view.aspect, view.nearPlane, view.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace show
