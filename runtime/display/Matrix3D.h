#pragma once
#include <array>

namespace rt {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Row-vector 4x4 transform: p' = p * M, so a.then(b) applies a first.
struct Matrix3D {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix3D translation(double x, double y, double z);
    static Matrix3D scaling(double x, double y, double z);
    static Matrix3D rotationX(double degrees);
    static Matrix3D rotationY(double degrees);
    static Matrix3D rotationZ(double degrees);
    static Matrix3D fromAffine(double a, double b, double c, double d, double tx, double ty);
    Matrix3D then(const Matrix3D& o) const;
    Vec3 transform(const Vec3& p) const;
};

// How 3D children are seen: a field of view (degrees) and a centre in the
// owner's coordinates.
struct PerspectiveProjection {
    double fieldOfView = 55;
    double centerX = 0, centerY = 0;
    bool centerSet = false;
    // Distance from the eye to the z = 0 plane for a viewport of width w.
    double focalLength(double width) const;
};

}  // namespace rt
