/*
 * Computes the points of a sphere stack by stack and hands them out in three layouts. Sines and
 * cosines are tabulated first, and each strip vertex is put together from those tables. The
 * separate quads and the joined strip are then copied from the finished strips, so all three
 * layouts hold identical vertex values.
 */
#include "intro/scene/logic/sphereMesh.h"

#include <cmath>

namespace scene::logic {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Ring {
    std::vector<float> sine;
    std::vector<float> cosine;
};

// The angles are single precision, as are the stored sines and cosines.
Ring ringOf(int count, double fullTurn, bool closeToFirst)
{
    Ring ring;
    for (int k = 0; k <= count; ++k) {
        const auto angle = static_cast<float>(fullTurn * k / count);
        ring.sine.push_back(static_cast<float>(std::sin(angle)));
        ring.cosine.push_back(static_cast<float>(std::cos(angle)));
    }
    // The sine of a full turn rounded to float is not exactly 0; copying entry 0 makes the last
    // column meet the first without a gap.
    if (closeToFirst) {
        ring.sine[count] = ring.sine[0];
        ring.cosine[count] = ring.cosine[0];
    }
    return ring;
}

} // namespace

SphereMesh buildSphereMesh(double radius, int slices, int stacks)
{
    const Ring around = ringOf(slices, 2 * pi, true);
    const Ring down = ringOf(stacks, pi, false);
    std::vector<float> ringRadius;
    std::vector<float> height;
    for (int j = 0; j <= stacks; ++j) {
        const auto angle = static_cast<float>(pi * j / stacks);
        ringRadius.push_back(static_cast<float>(radius * std::sin(static_cast<double>(angle))));
        height.push_back(static_cast<float>(radius * std::cos(static_cast<double>(angle))));
    }
    // The sine of pi rounded to float is about -8.7e-8, so the lower pole would otherwise be a
    // tiny ring. The normals keep the table's value.
    ringRadius[0] = 0.0f;
    ringRadius[stacks] = 0.0f;

    auto point = [&](int i, int j) {
        MeshVertex vertex{};
        vertex.normal[0] = around.sine[i] * down.sine[j];
        vertex.normal[1] = around.cosine[i] * down.sine[j];
        vertex.normal[2] = down.cosine[j];
        vertex.texCoord[0] = 1.0f - static_cast<float>(i) / static_cast<float>(slices);
        vertex.texCoord[1] = 1.0f - static_cast<float>(j) / static_cast<float>(stacks);
        vertex.position[0] = ringRadius[j] * around.sine[i];
        vertex.position[1] = ringRadius[j] * around.cosine[i];
        vertex.position[2] = height[j];
        return vertex;
    };

    SphereMesh mesh;
    mesh.stripLength = 2 * (slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i <= slices; ++i) {
            mesh.strips.push_back(point(i, j + 1));
            mesh.strips.push_back(point(i, j));
        }
        // Taken after the row is complete, because push_back may move the storage.
        const MeshVertex* strip = &mesh.strips[static_cast<std::size_t>(j * mesh.stripLength)];
        for (int q = 0; q < slices; ++q) {
            const MeshVertex* at = strip + 2 * q;
            // A strip zigzags, a quad goes round its outline, hence 3 before 2.
            mesh.quads.insert(mesh.quads.end(), {at[0], at[1], at[3], at[2]});
        }
    }
    for (int j = 0; j < stacks; ++j) {
        const auto first = mesh.strips.begin() + j * mesh.stripLength;
        if (j > 0) {
            // The braced list copies its vertices before insert can reallocate, so last may refer
            // into joined itself. Five stacks of 12 points give 60 + 4 * 4 = 76.
            const MeshVertex& last = mesh.joined.back();
            mesh.joined.insert(mesh.joined.end(), {last, last, *first, *first});
        }
        mesh.joined.insert(mesh.joined.end(), first, first + mesh.stripLength);
    }
    return mesh;
}

} // namespace scene::logic
