/*
 * Tests whether a ball can reach the view, using the clip planes in eye space. The constructor
 * derives six unit-length planes from the projection and keeps the model-view matrix with its
 * stretch; mayShow then moves the centre into eye space and compares its distance from each plane
 * with the stretched radius. The matrices are copied, so a volume goes stale once the context's
 * matrices change.
 */
#include "intro/scene/viewVolume.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// Generous against every rounding in OpenGL's own transformation and clipping.
constexpr double margin = 1e-3;

double element(const float* matrix, int row, int column)
{
    return matrix[column * 4 + row];
}

} // namespace

ViewVolume::ViewVolume(const float* projection, const float* modelView)
{
    // The planes of a projection's clip volume: row 3 plus or minus rows 0, 1 and 2.
    for (int plane = 0; plane < 6; ++plane) {
        // Each row gives a pair of planes: plane 3 has row 1 and sign -1, so it is row 3 minus row
        // 1, the side where y <= w.
        const int row = plane / 2;
        const double sign = plane % 2 == 0 ? 1.0 : -1.0;
        double length = 0.0;
        for (int column = 0; column < 4; ++column) {
            planes_[plane][column] =
                element(projection, 3, column) + sign * element(projection, row, column);
            // The constant term stays out of the length, so that a scaled plane yields the
            // distance of a point in eye units.
            if (column < 3) {
                length += planes_[plane][column] * planes_[plane][column];
            }
        }
        length = std::sqrt(length);
        for (double& value : planes_[plane]) {
            // A plane without a direction becomes all zeros and then rejects nothing.
            value = length > 0.0 ? value / length : 0.0;
        }
    }
    for (int k = 0; k < 16; ++k) {
        modelView_[k] = modelView[k];
    }
    // Each column is the image of one model axis, and the longest gives the factor for the radius.
    // That holds for matrices built from translations, rotations and uniform scaling.
    for (int column = 0; column < 3; ++column) {
        double length = 0.0;
        for (int row = 0; row < 3; ++row) {
            length += modelView_[column * 4 + row] * modelView_[column * 4 + row];
        }
        scale_ = std::max(scale_, std::sqrt(length));
    }
}

bool ViewVolume::mayShow(float x, float y, float z, double radius) const
{
    double eye[3];
    for (int row = 0; row < 3; ++row) {
        eye[row] = modelView_[row] * x + modelView_[4 + row] * y + modelView_[8 + row] * z +
                   modelView_[12 + row];
    }
    // With radius 0.1 and a stretch of 2 the reach is 0.1 * 2 * 1.001 + 0.001 = 0.2012.
    const double reach = radius * scale_ * (1.0 + margin) + margin;
    for (const auto& plane : planes_) {
        if (plane[0] * eye[0] + plane[1] * eye[1] + plane[2] * eye[2] + plane[3] < -reach) {
            return false;
        }
    }
    // Not a promise that the ball is visible: near a corner it can miss the volume without lying
    // wholly behind any single plane.
    return true;
}

ViewVolume currentViewVolume()
{
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    return ViewVolume(projection, modelView);
}

} // namespace scene
