/*
 * Composes, inverts and applies affine transforms. scale and rotate go through concat, so they act
 * after what the matrix already does, while createBox overwrites it.
 */
#include "runtime/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Matrix::concat(const Matrix& m) {
    // Built apart because each result needs the old values, and m may be this same matrix.
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

bool Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return false;
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted parts just computed, to undo the old translation.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
    return true;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    // The zero matrix stands for no inverse and maps each point to 0,0.
    if (!m.invert()) return Matrix(0, 0, 0, 0, 0, 0);
    return m;
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double sx, double sy, double rotation, double x, double y) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    a = cs * sx;
    b = sn * sy;
    c = -sn * sx;
    d = cs * sy;
    tx = x;
    ty = y;
}

void Matrix::createGradientBox(double w, double h, double rotation, double x, double y) {
    // The gradient's unit square spans -819.2..819.2; map it onto the box.
    createBox(w / 1638.4, h / 1638.4, rotation, x + w / 2, y + h / 2);
}

// Turning moves the extremes to other corners, so all four are checked: 0,0 with size 10 x 20
// turned by 90 degrees gives x -20, y 0, size 20 x 10.
Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace rt
