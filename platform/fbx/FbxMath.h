#pragma once
// Vectors, matrices and (dual) quaternions in double precision for the scene
// layer. Matrices act on column vectors: p' = M * p; a product A * B applies B
// first.
#include <array>
#include <cmath>

namespace fbx {

struct Vector3
{
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    Vector3 operator+(const Vector3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double dot(const Vector3 &o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 cross(const Vector3 &o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double length() const { return std::sqrt(dot(*this)); }
    Vector3 normalized() const;
};

class Matrix
{
public:
    Matrix(); // identity

    static Matrix identity() { return Matrix(); }
    static Matrix translation(const Vector3 &t);
    static Matrix scaling(const Vector3 &s);
    // Euler angles in degrees, X applied first, then Y, then Z.
    static Matrix rotationXYZ(const Vector3 &degrees);
    // Rotation about a unit axis by degrees.
    static Matrix rotationAxis(const Vector3 &axis, double degrees);
    // translation * rotationXYZ * scaling
    static Matrix trs(const Vector3 &t, const Vector3 &rDegrees, const Vector3 &s);

    double operator()(int row, int col) const { return m[row][col]; }
    double &operator()(int row, int col) { return m[row][col]; }

    Matrix operator*(const Matrix &o) const;
    Matrix operator*(double s) const;
    Matrix operator+(const Matrix &o) const;
    Vector3 transformPoint(const Vector3 &p) const;
    Vector3 transformVector(const Vector3 &v) const;
    // General inverse; the identity when the matrix is singular.
    Matrix inverse() const;
    Matrix transposed() const;

    Vector3 translationPart() const { return {m[0][3], m[1][3], m[2][3]}; }
    // Scale along the local axes (lengths of the first three columns).
    Vector3 scalePart() const;
    // Rotation with the scale removed.
    Matrix rotationPart() const;
    // XYZ Euler angles (degrees) of the rotation part; Y in [-90, 90].
    Vector3 eulerXYZ() const;
    // Column-major floats for OpenGL.
    std::array<float, 16> toGL() const;
    std::array<double, 16> toGLd() const;
    static Matrix fromColumnMajor(const double *v);

    bool isIdentity(double eps = 1e-12) const;
    bool fuzzyEquals(const Matrix &o, double eps) const;

private:
    double m[4][4];
};

struct Quaternion
{
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;

    static Quaternion fromMatrix(const Matrix &rotation);
    Matrix toMatrix() const;
    Quaternion operator*(const Quaternion &o) const;
    Quaternion operator*(double s) const { return {w * s, x * s, y * s, z * s}; }
    Quaternion operator+(const Quaternion &o) const { return {w + o.w, x + o.x, y + o.y, z + o.z}; }
    Quaternion operator-(const Quaternion &o) const { return {w - o.w, x - o.x, y - o.y, z - o.z}; }
    Quaternion conjugate() const { return {w, -x, -y, -z}; }
    double dot(const Quaternion &o) const { return w * o.w + x * o.x + y * o.y + z * o.z; }
    double length() const { return std::sqrt(dot(*this)); }
};

// Rigid transform as a dual quaternion (real = rotation, dual = translation).
struct DualQuaternion
{
    Quaternion real{1, 0, 0, 0};
    Quaternion dual{0, 0, 0, 0};

    static DualQuaternion fromMatrix(const Matrix &rigid);
    DualQuaternion operator*(double s) const { return {real * s, dual * s}; }
    DualQuaternion operator+(const DualQuaternion &o) const { return {real + o.real, dual + o.dual}; }
    DualQuaternion operator-(const DualQuaternion &o) const { return {real - o.real, dual - o.dual}; }
    // Normalised so that the real part has unit length.
    DualQuaternion normalized() const;
    Vector3 transformPoint(const Vector3 &p) const;
};

struct BoundingBox
{
    Vector3 min, max;
    bool valid = false;

    void add(const Vector3 &p);
    void add(const BoundingBox &b);
    Vector3 centre() const { return (min + max) * 0.5; }
    Vector3 size() const { return max - min; }
};

} // namespace fbx
