#pragma once
// Viewport and projection for the drawing area.

namespace show {

struct ViewSetup {
    int width = 0;
    int height = 1;            // never 0: a minimised window reports 0 × 0
    double aspect = 1.0;       // width / height
    double fieldOfView = 45.0; // vertical, degrees
    float nearPlane = 0.1f;    // single precision, as the projection has always used it
    double farPlane = 100.0;
};

ViewSetup viewFor(int width, int height);

// Sets viewport and perspective projection for a drawing area of width × height pixels and
// leaves the model-view matrix current and identity. Without a current context the calls
// have no effect.
void resizeView(int width, int height);

} // namespace show
