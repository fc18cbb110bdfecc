#pragma once
// The current view volume of OpenGL, taken from its projection and model-view matrices, for
// leaving out things that cannot reach a pixel. The test is conservative: whatever it keeps
// out lies wholly outside the volume by a clear margin.

namespace scene {

class ViewVolume {
public:
    // projection and modelView: column-major 4 x 4, as OpenGL hands them out.
    ViewVolume(const float* projection, const float* modelView);

    // False only when the ball of radius around model-space point (x, y, z) lies wholly
    // outside the volume.
    bool mayShow(float x, float y, float z, double radius) const;

private:
    double planes_[6][4]; // eye space, normalised: inside where a x + b y + c z + d >= 0
    double modelView_[16];
    double scale_ = 0.0; // the largest stretch of the model-view matrix
};

// With the current matrices of the context.
ViewVolume currentViewVolume();

} // namespace scene
