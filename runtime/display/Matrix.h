#pragma once
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    void identity() { *this = Matrix(); }
    // Applies m after this transform.
    void concat(const Matrix& m);
    // Returns false (and leaves the matrix unchanged) when it cannot be inverted.
    bool invert();
    Matrix inverted() const;
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy);
    void rotate(double radians);
    // Box transform as used for gradients: scale to w x h, rotate, translate.
    void createBox(double sx, double sy, double rotation = 0, double tx = 0, double ty = 0);
    void createGradientBox(double w, double h, double rotation = 0, double tx = 0, double ty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Bounds of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    bool operator!=(const Matrix& o) const { return !(*this == o); }
};

// this-then-m as a value.
inline Matrix operator*(const Matrix& first, const Matrix& then) {
    Matrix r = first;
    r.concat(then);
    return r;
}

}  // namespace rt
