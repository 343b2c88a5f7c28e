/*
 * Builds 4x4 transforms, chains them, applies them to points, and turns a field of view into a
 * focal length. The factories start from the identity and overwrite only the cells they need, with
 * translation in cells 12 to 14. Results are new values, so operands stay unchanged.
 */
#include "runtime/display/Matrix3D.h"

#include <cmath>
#include <numbers>

namespace rt {
namespace {
double rad(double deg) { return deg * std::numbers::pi / 180.0; }
}  // namespace

Matrix3D Matrix3D::translation(double x, double y, double z) {
    Matrix3D r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Matrix3D Matrix3D::scaling(double x, double y, double z) {
    Matrix3D r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

Matrix3D Matrix3D::rotationX(double degrees) {
    double c = std::cos(rad(degrees)), s = std::sin(rad(degrees));
    Matrix3D r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

Matrix3D Matrix3D::rotationY(double degrees) {
    double c = std::cos(rad(degrees)), s = std::sin(rad(degrees));
    Matrix3D r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

Matrix3D Matrix3D::rotationZ(double degrees) {
    double c = std::cos(rad(degrees)), s = std::sin(rad(degrees));
    Matrix3D r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Matrix3D Matrix3D::fromAffine(double a, double b, double c, double d, double tx, double ty) {
    Matrix3D r;
    r.m[0] = a;
    r.m[1] = b;
    r.m[4] = c;
    r.m[5] = d;
    r.m[12] = tx;
    r.m[13] = ty;
    return r;
}

Matrix3D Matrix3D::then(const Matrix3D& o) const {
    Matrix3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += m[i * 4 + k] * o.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

Vec3 Matrix3D::transform(const Vec3& p) const {
    // The fourth column is not read and nothing is divided by w, so perspective is not applied
    // here.
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

double PerspectiveProjection::focalLength(double width) const {
    double fov = fieldOfView;
    // The negated tests also catch NaN, which falls back to 55 like an out-of-range angle. At 90
    // degrees and width 500 the result is 250 / tan(45 degrees) = 250.
    if (!(fov > 0.1) || !(fov < 179.9)) fov = 55;
    return (width / 2) / std::tan(fov * std::numbers::pi / 360.0);
}

}  // namespace rt
