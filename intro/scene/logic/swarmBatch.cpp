#include "intro/scene/logic/swarmBatch.h"

#include <algorithm>

namespace scene::logic {

namespace {

// Element (row, column) of a column-major 4 x 4 matrix.
float at(const float* m, int row, int column)
{
    return m[column * 4 + row];
}

// Row r of p times column c of a, summed left to right.
float productElement(const float* p, const float* a, int r, int c)
{
    float sum = at(p, r, 0) * at(a, 0, c);
    sum = sum + at(p, r, 1) * at(a, 1, c);
    sum = sum + at(p, r, 2) * at(a, 2, c);
    return sum + at(p, r, 3) * at(a, 3, c);
}

// a b + c rounded once, as a fused multiply-add: the product of two floats is exact in double,
// the sum rounds in double and then to float. That is the fused result except where the
// double sum falls just beside the midpoint of two floats (a chance of about 2^-29), where it
// moves by one rounding step. The library's fmaf costs a call per use on processors the
// build may not assume to have the instruction.
float multiplyAdd(float a, float b, float c)
{
    return static_cast<float>(static_cast<double>(a) * static_cast<double>(b) +
                              static_cast<double>(c));
}

} // namespace

SphereTriangles sphereTriangles(const SphereMesh& mesh, int slices, int stacks)
{
    // Point (i, j): stack strip j holds (i, j + 1) at 2 i and (i, j) at 2 i + 1.
    const auto strip = [&](int j) {
        return mesh.strips.begin() + static_cast<std::ptrdiff_t>(j * mesh.stripLength);
    };
    const auto index = [&](int i, int j) {
        return static_cast<std::uint32_t>(j * (slices + 1) + i);
    };
    SphereTriangles sphere;
    for (int j = 0; j <= stacks; ++j) {
        for (int i = 0; i <= slices; ++i) {
            sphere.points.push_back(j < stacks ? strip(j)[2 * i + 1] : strip(j - 1)[2 * i]);
        }
    }
    for (int j = 0; j < stacks; ++j) {
        for (int q = 0; q < slices; ++q) {
            const std::uint32_t a = index(q, j + 1);
            const std::uint32_t b = index(q, j);
            const std::uint32_t c = index(q + 1, j);
            const std::uint32_t d = index(q + 1, j + 1);
            if (j > 0) { // b and c meet at the upper pole
                sphere.indices.insert(sphere.indices.end(), {a, b, c});
            }
            if (j + 1 < stacks) { // a and d meet at the lower pole
                sphere.indices.insert(sphere.indices.end(), {d, a, c});
            }
        }
    }
    return sphere;
}

SwarmBatchBuilder::SwarmBatchBuilder(const SphereTriangles& sphere, const float* projection,
                                     const float* modelView)
    : sphere_(sphere)
{
    std::copy(projection, projection + 16, projection_);
    std::copy(modelView, modelView + 16, modelView_);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            combined_[c * 4 + r] = productElement(projection_, modelView_, r, c);
        }
    }
}

void SwarmBatchBuilder::begin(SwarmBatch& batch, std::size_t spheres) const
{
    const std::size_t points = sphere_.points.size() * spheres;
    batch.clip.resize(std::max(batch.clip.size(), points * 4));
    batch.coords.resize(std::max(batch.coords.size(), points * 2));
    batch.colours.resize(std::max(batch.colours.size(), points * 4));
    batch.indices.resize(std::max(batch.indices.size(), sphere_.indices.size() * spheres));
    batch.points = 0;
    batch.indexCount = 0;
}

void SwarmBatchBuilder::add(SwarmBatch& batch, const Sphere& sphere) const
{
    // The model-view matrix after glTranslatef, and the combined matrix's fourth column.
    float translated[16];
    std::copy(modelView_, modelView_ + 16, translated);
    for (int r = 0; r < 4; ++r) {
        float sum = modelView_[r] * sphere.x;
        sum = sum + modelView_[4 + r] * sphere.y;
        sum = sum + modelView_[8 + r] * sphere.z;
        translated[12 + r] = sum + modelView_[12 + r];
    }
    float column3[4];
    for (int r = 0; r < 4; ++r) {
        column3[r] = productElement(projection_, translated, r, 3);
    }
    const auto first = static_cast<std::uint32_t>(batch.points);
    for (const MeshVertex& vertex : sphere_.points) {
        const std::size_t k = batch.points++;
        const float* p = vertex.position;
        for (std::size_t r = 0; r < 4; ++r) {
            float sum = p[0] * combined_[r];
            sum = multiplyAdd(p[1], combined_[4 + r], sum);
            sum = multiplyAdd(p[2], combined_[8 + r], sum);
            batch.clip[k * 4 + r] = column3[r] + sum;
        }
        batch.coords[k * 2] = vertex.texCoord[0];
        batch.coords[k * 2 + 1] = vertex.texCoord[1];
        std::copy(sphere.colour, sphere.colour + 4,
                  batch.colours.begin() + static_cast<std::ptrdiff_t>(k * 4));
    }
    for (const std::uint32_t index : sphere_.indices) {
        batch.indices[batch.indexCount++] = first + index;
    }
}

} // namespace scene::logic
