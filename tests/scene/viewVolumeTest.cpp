#include "intro/scene/viewVolume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Column-major, as OpenGL hands matrices out.
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The intro's projection: 45 degrees, 640 x 480, near 0.1, far 100.
Matrix perspective()
{
    const float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    const float near = 0.1f;
    const float far = 100.0f;
    Matrix p;
    p.m[0] = f / (640.0f / 480.0f);
    p.m[5] = f;
    p.m[10] = (far + near) / (near - far);
    p.m[11] = -1.0f;
    p.m[14] = 2.0f * far * near / (near - far);
    p.m[15] = 0.0f;
    return p;
}

TEST(ViewVolume, KeepsWhatMayTouchTheViewAndLeavesOutWhatCannot)
{
    Matrix modelView; // the cloth at depth 13, scale 2
    modelView.m[0] = modelView.m[5] = modelView.m[10] = 2.0f;
    modelView.m[14] = -13.0f;
    const scene::ViewVolume view(perspective().m, modelView.m);
    // Half the view's width at eye depth d is 0.5523 d; here d = 13 - 2 z.
    const double halfWidth = 0.5523 * 13.0 / 2.0; // at z = 0, in model units
    struct Case {
        float x, y, z;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 0, true},
        {static_cast<float>(halfWidth), 0, 0, true},        // centre on the edge
        {static_cast<float>(halfWidth + 0.05), 0, 0, true}, // the ball still reaches in
        {static_cast<float>(halfWidth + 0.40), 0, 0, false},
        {static_cast<float>(-halfWidth - 0.40), 0, 0, false},
        {0, 2.7f, 0, true},
        {0, 3.2f, 0, false},
        {0, 0, 6.0f, true},   // eye depth 1
        {0, 0, 7.0f, false},  // behind the viewer
        {0, 0, -40.0f, true}, // eye depth 93
        {0, 0, -45.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        EXPECT_EQ(view.mayShow(c.x, c.y, c.z, 0.1), c.shown);
    }
}

} // namespace
