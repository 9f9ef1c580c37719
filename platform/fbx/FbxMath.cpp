/*
 * Implements the double-precision math of the scene layer. Matrices are stored row-major as
 * m[row][col] and act on column vectors, with translation in the last column. Products compose
 * right to left, so trs and rotationXYZ apply their last factor first. Rotations can be decomposed
 * into XYZ Euler angles or quaternions after the scale is divided out of the columns. Dual
 * quaternions pair such a rotation with a translation.
 */
#include "FbxMath.h"

#include <algorithm>

namespace fbx {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
} // namespace

Vector3 Vector3::normalized() const
{
    const double len = length();
    // A zero-length vector is returned unchanged instead of dividing by zero.
    return len > 0.0 ? (*this) * (1.0 / len) : *this;
}

Matrix::Matrix()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

Matrix Matrix::translation(const Vector3 &t)
{
    Matrix r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix Matrix::scaling(const Vector3 &s)
{
    Matrix r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix Matrix::rotationAxis(const Vector3 &axisIn, double degrees)
{
    // The axis is normalised here, so callers may pass any nonzero length.
    const Vector3 a = axisIn.normalized();
    const double c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad), t = 1.0 - c;
    Matrix r;
    r.m[0][0] = t * a.x * a.x + c;
    r.m[0][1] = t * a.x * a.y - s * a.z;
    r.m[0][2] = t * a.x * a.z + s * a.y;
    r.m[1][0] = t * a.x * a.y + s * a.z;
    r.m[1][1] = t * a.y * a.y + c;
    r.m[1][2] = t * a.y * a.z - s * a.x;
    r.m[2][0] = t * a.x * a.z - s * a.y;
    r.m[2][1] = t * a.y * a.z + s * a.x;
    r.m[2][2] = t * a.z * a.z + c;
    return r;
}

Matrix Matrix::rotationXYZ(const Vector3 &d)
{
    // Z·Y·X applies X first. Example: rotationXYZ({90,0,0}) maps the Y axis (0,1,0) to (0,0,1).
    return rotationAxis({0, 0, 1}, d.z) * rotationAxis({0, 1, 0}, d.y) * rotationAxis({1, 0, 0}, d.x);
}

Matrix Matrix::trs(const Vector3 &t, const Vector3 &rDegrees, const Vector3 &s)
{
    // The scale is applied first, then the rotation, then the translation.
    return translation(t) * rotationXYZ(rDegrees) * scaling(s);
}

Matrix Matrix::operator*(const Matrix &o) const
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Matrix Matrix::operator*(double s) const
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] * s;
    return r;
}

Matrix Matrix::operator+(const Matrix &o) const
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] + o.m[i][j];
    return r;
}

// The bottom row is ignored (no perspective divide) and the translation column is added.
Vector3 Matrix::transformPoint(const Vector3 &p) const
{
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Directions skip the translation column, so only rotation and scale affect them.
Vector3 Matrix::transformVector(const Vector3 &v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix Matrix::inverse() const
{
    // Gauss-Jordan with partial pivoting.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            a[r][c] = c < 4 ? m[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        // Choosing the largest remaining entry in the column as pivot limits rounding error.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // A pivot this small means the matrix is singular, so the identity is returned.
        if (std::fabs(a[pivot][col]) < 1e-300)
            return Matrix();
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= inv;
        // Eliminating above as well as below the pivot leaves the column a unit column. This way
        // no back-substitution pass is needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col];
            if (f != 0.0)
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= f * a[col][c];
        }
    }
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a[i][j + 4];
    return r;
}

Matrix Matrix::transposed() const
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

Vector3 Matrix::scalePart() const
{
    // Each column length is that axis's scale. Example: scaling({2,3,4}) gives (2,3,4), and a
    // negative scale comes out positive.
    return {Vector3(m[0][0], m[1][0], m[2][0]).length(), Vector3(m[0][1], m[1][1], m[2][1]).length(),
            Vector3(m[0][2], m[1][2], m[2][2]).length()};
}

Matrix Matrix::rotationPart() const
{
    const Vector3 s = scalePart();
    Matrix r;
    for (int c = 0; c < 3; ++c) {
        // A zero column is left as is to avoid dividing by zero.
        const double len = s[c] > 0.0 ? s[c] : 1.0;
        for (int row = 0; row < 3; ++row)
            r.m[row][c] = m[row][c] / len;
    }
    return r;
}

Vector3 Matrix::eulerXYZ() const
{
    const Matrix r = rotationPart();
    // For R = Rz·Ry·Rx, m[2][0] is -sin(y). The clamp keeps rounding just past ±1 from making asin
    // return NaN.
    const double sy = std::clamp(-r.m[2][0], -1.0, 1.0);
    double x, y, z;
    y = std::asin(sy);
    if (std::fabs(sy) < 0.9999999) {
        x = std::atan2(r.m[2][1], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[0][0]);
    } else {
        // Gimbal lock: put the whole turn into X.
        z = 0.0;
        // With z forced to 0 and cos(y) = 0, m[0][1] = sin(x)·sin(y) and m[1][1] = cos(x).
        // Multiplying by sy therefore yields atan2(sin x, cos x) = x.
        x = std::atan2(sy * r.m[0][1], r.m[1][1]);
    }
    // Tiny values such as 1e-15 or -0 are reported as exactly 0.
    auto clean = [](double deg) { return std::fabs(deg) < 1e-10 ? 0.0 : deg; };
    return {clean(x * kRadToDeg), clean(y * kRadToDeg), clean(z * kRadToDeg)};
}

std::array<float, 16> Matrix::toGL() const
{
    std::array<float, 16> out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c * 4 + r] = static_cast<float>(m[r][c]);
    return out;
}

std::array<double, 16> Matrix::toGLd() const
{
    std::array<double, 16> out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c * 4 + r] = m[r][c];
    return out;
}

Matrix Matrix::fromColumnMajor(const double *v)
{
    Matrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[row][c] = v[c * 4 + row];
    return r;
}

bool Matrix::isIdentity(double eps) const
{
    return fuzzyEquals(Matrix(), eps);
}

bool Matrix::fuzzyEquals(const Matrix &o, double eps) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m[i][j] - o.m[i][j]) > eps)
                return false;
    return true;
}

Quaternion Quaternion::fromMatrix(const Matrix &rIn)
{
    const Matrix r = rIn.rotationPart();
    Quaternion q;
    // Each branch divides by the largest of trace or diagonal so that s stays well away from zero.
    // Example: the identity has trace 3, so s = 4, w = 1 and x = y = z = 0.
    const double trace = r(0, 0) + r(1, 1) + r(2, 2);
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q.w = 0.25 * s;
        q.x = (r(2, 1) - r(1, 2)) / s;
        q.y = (r(0, 2) - r(2, 0)) / s;
        q.z = (r(1, 0) - r(0, 1)) / s;
    } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
        const double s = std::sqrt(1.0 + r(0, 0) - r(1, 1) - r(2, 2)) * 2.0;
        q.w = (r(2, 1) - r(1, 2)) / s;
        q.x = 0.25 * s;
        q.y = (r(0, 1) + r(1, 0)) / s;
        q.z = (r(0, 2) + r(2, 0)) / s;
    } else if (r(1, 1) > r(2, 2)) {
        const double s = std::sqrt(1.0 + r(1, 1) - r(0, 0) - r(2, 2)) * 2.0;
        q.w = (r(0, 2) - r(2, 0)) / s;
        q.x = (r(0, 1) + r(1, 0)) / s;
        q.y = 0.25 * s;
        q.z = (r(1, 2) + r(2, 1)) / s;
    } else {
        const double s = std::sqrt(1.0 + r(2, 2) - r(0, 0) - r(1, 1)) * 2.0;
        q.w = (r(1, 0) - r(0, 1)) / s;
        q.x = (r(0, 2) + r(2, 0)) / s;
        q.y = (r(1, 2) + r(2, 1)) / s;
        q.z = 0.25 * s;
    }
    return q;
}

// The formula gives a pure rotation only for unit quaternions.
Matrix Quaternion::toMatrix() const
{
    Matrix r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Quaternion Quaternion::operator*(const Quaternion &o) const
{
    // This is the Hamilton product, which is not commutative: a * b applies b first.
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

DualQuaternion DualQuaternion::fromMatrix(const Matrix &rigid)
{
    DualQuaternion d;
    d.real = Quaternion::fromMatrix(rigid);
    const Vector3 t = rigid.translationPart();
    // The translation is taken as the pure quaternion (0,t) and the dual part is set to ½·t·real.
    // transformPoint recovers t as 2·dual·conj(real).
    d.dual = (Quaternion{0, t.x, t.y, t.z} * d.real) * 0.5;
    return d;
}

DualQuaternion DualQuaternion::normalized() const
{
    // Both parts are scaled by the same factor so that the encoded translation is preserved. A
    // zero real part is returned unchanged.
    const double len = real.length();
    if (len <= 0.0)
        return *this;
    return {real * (1.0 / len), dual * (1.0 / len)};
}

Vector3 DualQuaternion::transformPoint(const Vector3 &p) const
{
    const Matrix rot = real.toMatrix();
    // conjugate() stands in for the inverse, which assumes a unit real part.
    const Quaternion t = (dual * 2.0) * real.conjugate();
    return rot.transformVector(p) + Vector3(t.x, t.y, t.z);
}

void BoundingBox::add(const Vector3 &p)
{
    if (!valid) {
        // The first point sets both corners and makes the box valid.
        min = max = p;
        valid = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void BoundingBox::add(const BoundingBox &b)
{
    if (!b.valid)
        return;
    // Adding the two corners is enough to cover the whole of the other box.
    add(b.min);
    add(b.max);
}

} // namespace fbx
