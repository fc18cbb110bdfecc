/*
 * Transforms the swarm's spheres on the CPU and appends them to one growing vertex strip. The
 * constructor multiplies the matrices once; begin then sizes the buffers and add is called once
 * per sphere, with put writing each point. The builder remembers where and in what colour the
 * previous sphere ended, since the next add needs both for the join.
 */
#include "intro/scene/logic/swarmStrip.h"

#include <algorithm>
#include <cmath>

namespace show {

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

} // namespace

SwarmStripBuilder::SwarmStripBuilder(const std::vector<MeshVertex>& joinedSphere,
                                     const float* projection, const float* modelView)
    : mesh_(joinedSphere)
{
    std::copy(projection, projection + 16, projection_);
    std::copy(modelView, modelView + 16, modelView_);
    // A translation changes only the fourth column of the product, so columns 0 to 2 can be
    // computed here once; add works out the fourth for each sphere.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            combined_[c * 4 + r] = productElement(projection_, modelView_, r, c);
        }
    }
}

void SwarmStripBuilder::begin(SwarmStrip& strip, std::size_t spheres) const
{
    // Room for four join points per sphere, though the first needs none: a mesh of 76 points and
    // 300 spheres give 24000 points. put does not check bounds, so no more than this number of
    // spheres may be added before the next begin.
    const std::size_t most = (mesh_.size() + 4) * spheres;
    strip.clip.resize(std::max(strip.clip.size(), most * 4));
    strip.coords.resize(std::max(strip.coords.size(), most * 2));
    strip.colours.resize(std::max(strip.colours.size(), most * 4));
    strip.points = 0;
}

void SwarmStripBuilder::add(SwarmStrip& strip, const Sphere& sphere)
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
    // After begin there is no previous sphere in the strip, so the remembered values are left
    // unread.
    if (strip.points > 0) {
        put(strip, mesh_.back(), lastColumn3_, lastColour_);
        put(strip, mesh_.back(), lastColumn3_, lastColour_);
        put(strip, mesh_.front(), column3, sphere.colour);
        put(strip, mesh_.front(), column3, sphere.colour);
    }
    for (const MeshVertex& vertex : mesh_) {
        put(strip, vertex, column3, sphere.colour);
    }
    std::copy(column3, column3 + 4, lastColumn3_);
    // Only the pointer is kept: the sphere's colour must still exist, unchanged, when the next one
    // is added.
    lastColour_ = sphere.colour;
}

void SwarmStripBuilder::put(SwarmStrip& strip, const MeshVertex& vertex, const float* column3,
                            const float* colour) const
{
    const std::size_t k = strip.points++;
    const float* p = vertex.position;
    for (int r = 0; r < 4; ++r) {
        float sum = p[0] * combined_[r];
        sum = std::fma(p[1], combined_[4 + r], sum);
        sum = std::fma(p[2], combined_[8 + r], sum);
        // The fourth column is added last, as the point's w is 1.
        strip.clip[k * 4 + static_cast<std::size_t>(r)] = column3[r] + sum;
    }
    strip.coords[k * 2] = vertex.texCoord[0];
    strip.coords[k * 2 + 1] = vertex.texCoord[1];
    std::copy(colour, colour + 4, strip.colours.begin() + static_cast<std::ptrdiff_t>(k * 4));
}

} // namespace show
