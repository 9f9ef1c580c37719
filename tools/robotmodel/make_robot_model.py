#!/usr/bin/env python3
"""Writes the Mirvo K7 robot model and the files that go with it.

Outputs (into --out, default resources/robot beside this repository's tools):
  Mirvok7.fbx        ASCII FBX 7.4 scene: Y up, centimetres, 16 servo joints
  Mirvok7.xml        motor table: one Motor element per servo, ascending ID
  robot_face.tga     texture of the head shell (run-length 24-bit TGA)
  FBX_ASCII_TEXTURE  glyph table + 256x256 luminance/opacity font texture

With --variants DIR it also writes test variants of the same robot:
  Mirvok7_metres.fbx    the model in metres (UnitScaleFactor 100)
  Mirvok7_zup.fbx       the model in a Z-up axis system
  Mirvok7_geometric.fbx mesh vertices moved into geometric offsets
  Mirvok7_camlight.fbx  the model plus a camera and a point light

Only the Python standard library is used. The output is deterministic.
"""
import argparse
import math
import os
import struct

# ---------------------------------------------------------------- maths


def mat_identity():
    return [[1.0 if r == c else 0.0 for c in range(4)] for r in range(4)]


def mat_mul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def mat_translate(t):
    m = mat_identity()
    m[0][3], m[1][3], m[2][3] = t
    return m


def mat_scale(s):
    m = mat_identity()
    m[0][0], m[1][1], m[2][2] = s
    return m


def mat_rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    m = mat_identity()
    m[1][1], m[1][2], m[2][1], m[2][2] = c, -s, s, c
    return m


def mat_rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    m = mat_identity()
    m[0][0], m[0][2], m[2][0], m[2][2] = c, s, -s, c
    return m


def mat_rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    m = mat_identity()
    m[0][0], m[0][1], m[1][0], m[1][1] = c, -s, s, c
    return m


def mat_euler_xyz(r):
    # X applied first, then Y, then Z (FBX eEulerXYZ).
    return mat_mul(mat_rot_z(r[2]), mat_mul(mat_rot_y(r[1]), mat_rot_x(r[0])))


def mat_apply(m, p):
    return tuple(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3] for r in range(3))


def mat_cols(m):
    # FBX stores matrices column after column (translation in the last four).
    return [m[r][c] for c in range(4) for r in range(4)]


def fmt(v):
    if abs(v) < 5e-13:
        v = 0.0
    s = ("%.9g" % v)
    return s


# ---------------------------------------------------------------- meshes


class Mesh:
    """A polygon mesh: control points, polygons, per-polygon-vertex normals
    and UVs, and one material slot per polygon."""

    def __init__(self):
        self.points = []
        self.polys = []  # list of lists of point indices
        self.normals = []  # one per polygon vertex
        self.uvs = []  # one per polygon vertex
        self.poly_mat = []

    def add_point(self, p):
        self.points.append(tuple(p))
        return len(self.points) - 1

    def add_poly(self, idx, normals, uvs, mat=0):
        self.polys.append(list(idx))
        self.normals.extend(normals)
        self.uvs.extend(uvs)
        self.poly_mat.append(mat)

    def materials_used(self):
        return max(self.poly_mat) + 1 if self.poly_mat else 1


def box_mesh(size, center=(0, 0, 0), face_mats=None, uv_rects=None):
    """Axis-aligned box. face_mats / uv_rects map face names (+x,-x,+y,-y,+z,-z)
    to a material slot and a UV rectangle (u0, v0, u1, v1)."""
    m = Mesh()
    hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    cx, cy, cz = center
    faces = {
        "+x": ((1, 0, 0), [(hx, -hy, hz), (hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz)]),
        "-x": ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
        "+y": ((0, 1, 0), [(-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz), (-hx, hy, -hz)]),
        "-y": ((0, -1, 0), [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]),
        "+z": ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
        "-z": ((0, 0, -1), [(hx, -hy, -hz), (-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz)]),
    }
    for name in ("+x", "-x", "+y", "-y", "+z", "-z"):
        n, corners = faces[name]
        idx = [m.add_point((cx + c[0], cy + c[1], cz + c[2])) for c in corners]
        u0, v0, u1, v1 = (uv_rects or {}).get(name, (0.0, 0.0, 1.0, 1.0))
        uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
        m.add_poly(idx, [n] * 4, uvs, (face_mats or {}).get(name, 0))
    return m


def cylinder_mesh(radius, length, axis="x", center=(0, 0, 0), segments=12):
    """Closed cylinder along an axis, centred on center."""
    m = Mesh()

    def place(a, r1, r2):
        # a along the axis, (r1, r2) across it
        if axis == "x":
            v = (a, r1, r2)
        elif axis == "y":
            v = (r2, a, r1)
        else:
            v = (r1, r2, a)
        return (center[0] + v[0], center[1] + v[1], center[2] + v[2])

    def direction(a, r1, r2):
        if axis == "x":
            return (a, r1, r2)
        if axis == "y":
            return (r2, a, r1)
        return (r1, r2, a)

    h = length / 2.0
    ring = []
    for i in range(segments):
        t = 2 * math.pi * i / segments
        ring.append((math.cos(t), math.sin(t)))
    low = [m.add_point(place(-h, radius * c, radius * s)) for c, s in ring]
    high = [m.add_point(place(h, radius * c, radius * s)) for c, s in ring]
    for i in range(segments):
        j = (i + 1) % segments
        ni, nj = direction(0, *ring[i]), direction(0, *ring[j])
        u0, u1 = i / segments, (i + 1) / segments
        m.add_poly([low[i], low[j], high[j], high[i]], [ni, nj, nj, ni],
                   [(u0, 0), (u1, 0), (u1, 1), (u0, 1)])
    cap_uv = [(0.5 + 0.5 * c, 0.5 + 0.5 * s) for c, s in ring]
    m.add_poly(list(reversed(low)), [direction(-1, 0, 0)] * segments, list(reversed(cap_uv)))
    m.add_poly(list(high), [direction(1, 0, 0)] * segments, cap_uv)
    return m


def tube_mesh(center_xz, y_rings, radius, segments=10):
    """Open vertical tube (for skinned joint covers); rings from top to bottom."""
    m = Mesh()
    rings = []
    for y in y_rings:
        ring = []
        for i in range(segments):
            t = 2 * math.pi * i / segments
            ring.append(m.add_point((center_xz[0] + radius * math.cos(t), y,
                                     center_xz[1] + radius * math.sin(t))))
        rings.append(ring)
    for r in range(len(rings) - 1):
        for i in range(segments):
            j = (i + 1) % segments
            ti, tj = 2 * math.pi * i / segments, 2 * math.pi * j / segments
            ni, nj = (math.cos(ti), 0, math.sin(ti)), (math.cos(tj), 0, math.sin(tj))
            a, b, c, d = rings[r + 1][i], rings[r + 1][j], rings[r][j], rings[r][i]
            v0, v1 = r / (len(rings) - 1), (r + 1) / (len(rings) - 1)
            m.add_poly([a, d, c, b], [ni, ni, nj, nj],
                       [(i / segments, v1), (i / segments, v0), ((i + 1) / segments, v0),
                        ((i + 1) / segments, v1)])
    return m, rings


# ---------------------------------------------------------------- scene


class Node:
    def __init__(self, name, parent=None, t=(0, 0, 0), r=(0, 0, 0), s=(1, 1, 1), kind="Null"):
        self.name = name
        self.parent = parent
        self.t, self.r, self.s = t, r, s
        self.kind = kind  # Null, Mesh, Camera, Light
        self.children = []
        self.mesh = None
        self.materials = []
        self.skin = None  # list of (joint node, [(index, weight)])
        self.geo_t = None
        self.attrs = {}
        if parent is not None:
            parent.children.append(self)

    def local(self):
        return mat_mul(mat_translate(self.t), mat_mul(mat_euler_xyz(self.r), mat_scale(self.s)))

    def global_matrix(self):
        m = self.local()
        p = self.parent
        while p is not None:
            m = mat_mul(p.local(), m)
            p = p.parent
        return m

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


MATERIALS = {
    # name: (diffuse, specular, shininess, texture)
    "Shell": ((0.92, 0.92, 0.90), (0.6, 0.6, 0.6), 24.0, None),
    "Servo": ((0.16, 0.17, 0.19), (0.3, 0.3, 0.3), 12.0, None),
    "Accent": ((0.95, 0.45, 0.08), (0.5, 0.5, 0.5), 20.0, None),
    "Visor": ((0.10, 0.45, 0.85), (0.8, 0.8, 0.8), 40.0, None),
    "Face": ((1.0, 1.0, 1.0), (0.4, 0.4, 0.4), 16.0, "robot_face.tga"),
    "Cover": ((0.35, 0.36, 0.40), (0.2, 0.2, 0.2), 8.0, None),
}


def mesh_node(name, parent, mesh, mats, t=(0, 0, 0)):
    n = Node(name, parent, t=t, kind="Mesh")
    n.mesh = mesh
    n.materials = list(mats)
    return n


def build_robot():
    """Returns (root, joints) of the robot in its rest pose (servo 90 deg).
    Robot faces +Z, its right side is at -X, feet on y = 0."""
    root = Node("Mirvo")
    body = Node("body", root, t=(0, 23, 0), kind="Mesh")
    body.mesh = box_mesh((11, 3, 7), center=(0, 1.5, 0))
    body.materials = ["Servo"]
    joints = {}

    def leg(side):
        sx = -1.0 if side == "right" else 1.0
        n5 = Node(side + "leg5", body, t=(3.5 * sx, 0, 0))
        n4 = Node(side + "leg4", n5, t=(0, -2, 0))
        n3 = Node(side + "leg3", n4, t=(0, -7.5, 0))
        if side == "right":
            shin = Node("rightshin", n3)
            n2 = Node("rightleg2", shin, t=(0, -7.5, 0))
            n1 = Node("rightleg1", n2, t=(0, -2, 0))
            mesh_node("Object144", n1, box_mesh((6, 2, 9), center=(0, 0, 1)), ["Shell"], t=(0, -3, 0))
            mesh_node("Object123", n1, box_mesh((3.6, 4, 3.6)), ["Servo"], t=(0, 1, 0))
            mesh_node("Object128", shin, box_mesh((4.5, 6, 4.2)), ["Shell"], t=(0, -3.5, 0))
            mesh_node("Object131", n4, box_mesh((4.6, 6, 4.6)), ["Shell"], t=(0, -3.5, 0))
            mesh_node("Object122", n5, box_mesh((4, 3, 4)), ["Servo"], t=(0, -1.5, 0))
        else:
            n2 = Node("leftleg2", n3, t=(0, -7.5, 0))
            n1 = Node("liftleg1", n2, t=(0, -2, 0))
            mesh_node("Object030", n1, box_mesh((6, 2, 9), center=(0, 0, 1)), ["Shell"], t=(0, -3, 0))
            mesh_node("Object041", n1, box_mesh((3.6, 2.4, 3.6)), ["Servo"], t=(0, 0.6, 0))
            mesh_node("Object049", n2, box_mesh((4.2, 2.6, 4.0)), ["Servo"], t=(0, 0.9, 0))
            mesh_node("Object057", n3, box_mesh((4.5, 4.6, 4.2)), ["Shell"], t=(0, -2.8, 0))
            parts4 = Node("leftleg4_parts", n4)
            mesh_node("Object065", parts4, box_mesh((4.6, 3.6, 4.6)), ["Shell"], t=(0, -2.2, 0))
            mesh_node("Object058", parts4, box_mesh((4.0, 2.4, 4.2)), ["Servo"], t=(0, -5.2, 0))
            parts5 = Node("leftleg5_parts", n5)
            mesh_node("Object064", parts5, box_mesh((4, 3, 4)), ["Servo"], t=(0, -1.5, 0))
        for n in (n5, n4, n3, n2, n1):
            joints[n.name] = n

    def arm(side):
        sx = -1.0 if side == "right" else 1.0
        cyl, obj_upper, obj_fore, obj_hand = (
            ("Cylinder034", "Object039", "Object029", "Object137") if side == "right" else
            ("Cylinder036", "Object148", "Object147", "Object138"))
        n3 = Node(side + "hand3", body, t=(8.0 * sx, 10, 0))
        mesh_node(cyl, n3, cylinder_mesh(2.0, 3.0, "x"), ["Servo"], t=(1.0 * sx, 0, 0))
        n2 = Node(side + "hand2", n3, t=(2.5 * sx, 0, 0))
        n1 = Node(side + "hand1", n2, t=(0, -8.5, 0))
        mesh_node(obj_fore, n1, box_mesh((3.6, 7, 3.8)), ["Shell"], t=(0, -3.5, 0))
        fore = Node(side + "forearm", n1, t=(0, -7, 0))
        wrist = Node(side + "wrist", fore)
        grip = Node(side + "grip", wrist)
        mesh_node(obj_hand, grip, box_mesh((3.0, 3.2, 2.6)), ["Servo"], t=(0, -1.6, 0))
        upper = Node(side + "upperarm", n2)
        bracket = Node(side + "elbowbracket", upper)
        mesh_node(obj_upper, bracket, box_mesh((4.0, 7.6, 4.4)), ["Shell"], t=(0, -3.8, 0))
        for n in (n3, n2, n1):
            joints[n.name] = n

    # Children order matters for picking: each joint lists the next joint
    # before its own meshes, so the feet are met before the thighs.
    leg("right")
    leg("left")
    arm("right")
    arm("left")

    # Torso: one mesh, two materials (shell and the orange chest panel).
    torso = box_mesh((14, 13, 9), center=(0, 0, 0), face_mats={"+z": 1})
    mesh_node("Object001", body, torso, ["Shell", "Accent"], t=(0, 9.5, 0))
    neck = Node("neck", body, t=(0, 16, 0))
    mesh_node("Object002", neck, cylinder_mesh(1.6, 2.0, "y"), ["Servo"], t=(0, 0, 0))
    # Head: textured shell; the face sits on the front half of the texture,
    # the other sides take its plain white corner.
    plain = (0.80, 0.80, 0.95, 0.95)
    head_uv = {k: plain for k in ("+x", "-x", "+y", "-y", "-z")}
    head_uv["+z"] = (0.0, 0.0, 0.5, 0.5)
    mesh_node("HeadShell", neck, box_mesh((10, 9, 9), uv_rects=head_uv), ["Face"], t=(0, 5.5, 0))
    mesh_node("Visor", neck, box_mesh((7, 2, 0.6)), ["Visor"], t=(0, 6.5, 4.7))

    # Skinned joint covers, blended across two joints each. Their vertices are
    # in scene space (node at the origin of the robot root).
    def cover(name, joint_a, joint_b, center_xz, y_top, y_joint, y_bottom, radius):
        ys = [y_top, (y_top + y_joint) / 2, y_joint, (y_joint + y_bottom) / 2, y_bottom]
        mesh, rings = tube_mesh(center_xz, ys, radius)
        node = mesh_node(name, root, mesh, ["Cover"])
        wa, wb = [], []
        for r, ring in enumerate(rings):
            w = r / (len(rings) - 1)  # 0 at the top ring, 1 at the bottom
            for idx in ring:
                if w < 1.0:
                    wa.append((idx, 1.0 - w))
                if w > 0.0:
                    wb.append((idx, w))
        node.skin = [(joints[joint_a], wa), (joints[joint_b], wb)]

    cover("KneeCover_R", "rightleg4", "rightleg3", (-3.5, 0.4), 16.0, 13.5, 11.0, 2.7)
    cover("KneeCover_L", "leftleg4", "leftleg3", (3.5, 0.4), 16.0, 13.5, 11.0, 2.7)
    cover("ElbowCover_R", "righthand2", "righthand1", (-10.5, 0.0), 27.0, 24.5, 22.0, 2.4)
    cover("ElbowCover_L", "lefthand2", "lefthand1", (10.5, 0.0), 27.0, 24.5, 22.0, 2.4)
    return root, joints


# ---------------------------------------------------------------- motor table

# (id, node name, init angle, offset, axis)
MOTORS = [
    (1, "righthand3", 90, -90, "1,0,0"),
    (2, "righthand2", 90, -90, "0,0,-1"),
    (3, "righthand1", 90, -90, "0,0,-1"),
    (4, "lefthand3", 90, -90, "-1,0,0"),
    (5, "lefthand2", 90, -90, "0,0,-1"),
    (6, "lefthand1", 90, -90, "0,0,-1"),
    (7, "rightleg5", 90, -90, "0,0,1"),
    (8, "rightleg4", 90, -90, "1,0,0"),
    (9, "rightleg3", 90, -90, "1,0,0"),
    (10, "rightleg2", 90, -90, "1,0,0"),
    (11, "rightleg1", 90, -90, "0,0,1"),
    (12, "leftleg5", 90, -90, "0,0,1"),
    (13, "leftleg4", 90, -90, "-1,0,0"),
    (14, "leftleg3", 90, -90, "-1,0,0"),
    (15, "leftleg2", 90, -90, "-1,0,0"),
    (16, "liftleg1", 90, -90, "0,0,1"),
]


def motor_xml():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Motors>"]
    for mid, name, init, off, axis in MOTORS:
        lines.append("  <Motor>")
        lines.append("    <ID>%d</ID>" % mid)
        lines.append("    <Name>%s</Name>" % name)
        lines.append("    <InitAngle>%d</InitAngle>" % init)
        lines.append("    <Offset>%d</Offset>" % off)
        lines.append("    <Axis>%s</Axis>" % axis)
        lines.append("    <MaxAngle>180</MaxAngle>")
        lines.append("  </Motor>")
    lines.append("</Motors>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- FBX writer


class FbxWriter:
    def __init__(self, unit_cm=1.0, up="y", geometric=False, extras=False):
        self.unit_cm = unit_cm  # centimetres per file unit
        self.up = up
        self.geometric = geometric
        self.extras = extras
        self.next_id = 1000000
        self.out = []
        self.conns = []

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def w(self, text):
        self.out.append(text)

    # File space = robot space scaled to the file unit and, for Z up, turned.
    def file_root_rotation(self):
        return (90.0, 0.0, 0.0) if self.up == "z" else (0.0, 0.0, 0.0)

    def arr(self, key, values, per_line=24):
        vals = [fmt(v) if isinstance(v, float) else str(v) for v in values]
        self.w("\t\t%s: *%d {" % (key, len(vals)))
        chunks = [",".join(vals[i:i + per_line]) for i in range(0, len(vals), per_line)]
        self.w("\t\t\ta: " + ",\n\t\t\t".join(chunks) if chunks else "\t\t\ta: ")
        self.w("\t\t}")

    def header(self):
        self.w("; FBX 7.4.0 project file")
        self.w("; Mirvo K7 robot model, written by tools/robotmodel/make_robot_model.py")
        self.w("; ----------------------------------------------------")
        self.w("")
        self.w("FBXHeaderExtension:  {")
        self.w("\tFBXHeaderVersion: 1003")
        self.w("\tFBXVersion: 7400")
        self.w('\tCreator: "Mirvo robot model generator"')
        self.w("}")
        self.w("GlobalSettings:  {")
        self.w("\tVersion: 1000")
        self.w("\tProperties70:  {")
        if self.up == "z":
            up, front, front_sign = 2, 1, -1
        else:
            up, front, front_sign = 1, 2, 1
        props = [
            ('"UpAxis", "int", "Integer", ""', up),
            ('"UpAxisSign", "int", "Integer", ""', 1),
            ('"FrontAxis", "int", "Integer", ""', front),
            ('"FrontAxisSign", "int", "Integer", ""', front_sign),
            ('"CoordAxis", "int", "Integer", ""', 0),
            ('"CoordAxisSign", "int", "Integer", ""', 1),
            ('"OriginalUpAxis", "int", "Integer", ""', up),
            ('"OriginalUpAxisSign", "int", "Integer", ""', 1),
            ('"UnitScaleFactor", "double", "Number", ""', fmt(self.unit_cm)),
            ('"OriginalUnitScaleFactor", "double", "Number", ""', fmt(self.unit_cm)),
        ]
        for k, v in props:
            self.w("\t\tP: %s,%s" % (k, v))
        self.w('\t\tP: "AmbientColor", "ColorRGB", "Color", "",0.2,0.2,0.2')
        self.w('\t\tP: "DefaultCamera", "KString", "", "", "Producer Perspective"')
        self.w('\t\tP: "TimeMode", "enum", "", "",11')
        self.w("\t}")
        self.w("}")

    def write(self, root, path_texture_abs):
        self.header()
        scale = 1.0 / self.unit_cm
        # Scale robot space into file space on the root node's children
        # (translations and vertices), keep rotations.
        file_root = Node("RootNode")  # the FBX scene root (id 0)
        file_root.r = (0, 0, 0)
        robot_root = root
        robot_root.r = self.file_root_rotation()

        def scaled_t(n):
            return tuple(v * scale for v in n.t)

        # Globals in file space (for cluster matrices).
        def file_global(n):
            chain = []
            p = n
            while p is not None:
                chain.append(p)
                p = p.parent
            m = mat_identity()
            for q in reversed(chain):
                loc = mat_mul(mat_translate(scaled_t(q)), mat_mul(mat_euler_xyz(q.r), mat_scale(q.s)))
                m = mat_mul(m, loc)
            return m

        self.w("Objects:  {")
        ids = {}
        mat_ids = {}
        tex_id = None
        for name in sorted(MATERIALS):
            diffuse, specular, shin, tex = MATERIALS[name]
            mid = self.new_id()
            mat_ids[name] = mid
            self.w('\tMaterial: %d, "Material::%s", "" {' % (mid, name))
            self.w("\t\tVersion: 102")
            self.w('\t\tShadingModel: "phong"')
            self.w("\t\tMultiLayer: 0")
            self.w("\t\tProperties70:  {")
            self.w('\t\t\tP: "EmissiveColor", "Color", "", "A",0,0,0')
            self.w('\t\t\tP: "AmbientColor", "Color", "", "A",%s,%s,%s' % tuple(fmt(c * 0.3) for c in diffuse))
            self.w('\t\t\tP: "DiffuseColor", "Color", "", "A",%s,%s,%s' % tuple(fmt(c) for c in diffuse))
            self.w('\t\t\tP: "DiffuseFactor", "Number", "", "A",1')
            self.w('\t\t\tP: "SpecularColor", "Color", "", "A",%s,%s,%s' % tuple(fmt(c) for c in specular))
            self.w('\t\t\tP: "SpecularFactor", "Number", "", "A",0.5')
            self.w('\t\t\tP: "ShininessExponent", "Number", "", "A",%s' % fmt(shin))
            self.w("\t\t}")
            self.w("\t}")
            if tex:
                tex_id = self.new_id()
                self.w('\tTexture: %d, "Texture::%s", "" {' % (tex_id, tex))
                self.w('\t\tType: "TextureVideoClip"')
                self.w("\t\tVersion: 202")
                self.w('\t\tTextureName: "Texture::%s"' % tex)
                self.w('\t\tFileName: "%s"' % path_texture_abs)
                self.w('\t\tRelativeFilename: "%s"' % tex)
                self.w('\t\tModelUVTranslation: 0,0')
                self.w('\t\tModelUVScaling: 1,1')
                self.w('\t\tTexture_Alpha_Source: "None"')
                self.w("\t}")
                self.conns.append(('"OP",%d,%d, "DiffuseColor"' % (tex_id, mid)))

        for n in root.walk():
            nid = self.new_id()
            ids[n.name] = nid
        self._ids = ids
        for n in root.walk():
            nid = ids[n.name]
            kind = n.kind
            self.w('\tModel: %d, "Model::%s", "%s" {' % (nid, n.name, kind))
            self.w("\t\tVersion: 232")
            self.w("\t\tProperties70:  {")
            self.w('\t\t\tP: "RotationOrder", "enum", "", "",0')
            self.w('\t\t\tP: "InheritType", "enum", "", "",1')
            t = scaled_t(n)
            self.w('\t\t\tP: "Lcl Translation", "Lcl Translation", "", "A",%s,%s,%s' % tuple(fmt(v) for v in t))
            self.w('\t\t\tP: "Lcl Rotation", "Lcl Rotation", "", "A",%s,%s,%s' % tuple(fmt(v) for v in n.r))
            self.w('\t\t\tP: "Lcl Scaling", "Lcl Scaling", "", "A",%s,%s,%s' % tuple(fmt(v) for v in n.s))
            if n.geo_t is not None:
                self.w('\t\t\tP: "GeometricTranslation", "Vector3D", "Vector", "",%s,%s,%s' % tuple(fmt(v * scale) for v in n.geo_t))
            for k, v in n.attrs.items():
                self.w("\t\t\t" + v)
            self.w("\t\t}")
            self.w("\t\tShading: T")
            self.w('\t\tCulling: "CullingOff"')
            self.w("\t}")
            parent_id = ids[n.parent.name] if n.parent is not None else 0
            self.conns.append('"OO",%d,%d' % (nid, parent_id))
            if n.mesh is not None:
                self.write_geometry(n, nid, scale, mat_ids, file_global)
        self.write_extras(ids, scale)
        self.w("}")
        self.w("Connections:  {")
        for c in self.conns:
            self.w("\tC: " + c)
        self.w("}")
        return "\n".join(self.out) + "\n"

    def write_geometry(self, n, nid, scale, mat_ids, file_global):
        mesh = n.mesh
        gid = self.new_id()
        shift = n.geo_t or (0, 0, 0)
        self.w('\tGeometry: %d, "Geometry::%s", "Mesh" {' % (gid, n.name))
        pts = []
        for p in mesh.points:
            pts.extend([(p[0] - shift[0]) * scale, (p[1] - shift[1]) * scale, (p[2] - shift[2]) * scale])
        self.arr("Vertices", [float(v) for v in pts])
        pvi = []
        for poly in mesh.polys:
            pvi.extend(poly[:-1])
            pvi.append(-poly[-1] - 1)
        self.arr("PolygonVertexIndex", pvi)
        self.w("\t\tGeometryVersion: 124")
        self.w("\t\tLayerElementNormal: 0 {")
        self.w("\t\t\tVersion: 101")
        self.w('\t\t\tName: ""')
        self.w('\t\t\tMappingInformationType: "ByPolygonVertex"')
        self.w('\t\t\tReferenceInformationType: "Direct"')
        self.arr("Normals", [float(c) for nrm in mesh.normals for c in nrm])
        self.w("\t\t}")
        self.w("\t\tLayerElementUV: 0 {")
        self.w("\t\t\tVersion: 101")
        self.w('\t\t\tName: "map1"')
        self.w('\t\t\tMappingInformationType: "ByPolygonVertex"')
        self.w('\t\t\tReferenceInformationType: "IndexToDirect"')
        self.arr("UV", [float(c) for uv in mesh.uvs for c in uv])
        self.arr("UVIndex", list(range(len(mesh.uvs))))
        self.w("\t\t}")
        self.w("\t\tLayerElementMaterial: 0 {")
        self.w("\t\t\tVersion: 101")
        self.w('\t\t\tName: ""')
        if len(n.materials) > 1:
            self.w('\t\t\tMappingInformationType: "ByPolygon"')
            self.w('\t\t\tReferenceInformationType: "IndexToDirect"')
            self.arr("Materials", list(mesh.poly_mat))
        else:
            self.w('\t\t\tMappingInformationType: "AllSame"')
            self.w('\t\t\tReferenceInformationType: "IndexToDirect"')
            self.arr("Materials", [0])
        self.w("\t\t}")
        self.w("\t\tLayer: 0 {")
        self.w("\t\t\tVersion: 100")
        for t in ("LayerElementNormal", "LayerElementMaterial", "LayerElementUV"):
            self.w("\t\t\tLayerElement:  {")
            self.w('\t\t\t\tType: "%s"' % t)
            self.w("\t\t\t\tTypedIndex: 0")
            self.w("\t\t\t}")
        self.w("\t\t}")
        self.w("\t}")
        self.conns.append('"OO",%d,%d' % (gid, nid))
        for m in n.materials:
            self.conns.append('"OO",%d,%d' % (mat_ids[m], nid))
        if n.skin:
            sid = self.new_id()
            self.w('\tDeformer: %d, "Deformer::%s_Skin", "Skin" {' % (sid, n.name))
            self.w("\t\tVersion: 101")
            self.w("\t\tLink_DeformAcuracy: 50")
            self.w('\t\tSkinningType: "Linear"')
            self.w("\t}")
            self.conns.append('"OO",%d,%d' % (sid, gid))
            mesh_global = file_global(n)
            for joint, weights in n.skin:
                cid = self.new_id()
                self.w('\tDeformer: %d, "SubDeformer::%s_%s", "Cluster" {' % (cid, n.name, joint.name))
                self.w("\t\tVersion: 100")
                self.w('\t\tUserData: "", ""')
                self.arr("Indexes", [i for i, _ in weights])
                self.arr("Weights", [float(w) for _, w in weights])
                self.arr("Transform", [float(v) for v in mat_cols(mesh_global)])
                self.arr("TransformLink", [float(v) for v in mat_cols(file_global(joint))])
                self.w("\t}")
                self.conns.append('"OO",%d,%d' % (cid, sid))
                self.conns.append('"OO",%d,%d' % (self.joint_id(joint), cid))

    def joint_id(self, joint):
        return self._ids[joint.name]

    def write_extras(self, ids, scale):
        if not self.extras:
            return
        root_id = ids["Mirvo"]
        cam_id, cam_attr = self.new_id(), self.new_id()
        self.w('\tNodeAttribute: %d, "NodeAttribute::Camera001", "Camera" {' % cam_attr)
        self.w("\t\tProperties70:  {")
        self.w('\t\t\tP: "Position", "Vector", "", "A",0,%s,%s' % (fmt(20 * scale), fmt(150 * scale)))
        self.w('\t\t\tP: "InterestPosition", "Vector", "", "A",0,%s,0' % fmt(20 * scale))
        self.w('\t\t\tP: "FieldOfView", "FieldOfView", "", "A",30')
        self.w('\t\t\tP: "NearPlane", "double", "Number", "",%s' % fmt(1 * scale))
        self.w('\t\t\tP: "FarPlane", "double", "Number", "",%s' % fmt(1000 * scale))
        self.w("\t\t}")
        self.w('\t\tTypeFlags: "Camera"')
        self.w("\t\tGeometryVersion: 124")
        self.w("\t\tPosition: 0,%s,%s" % (fmt(20 * scale), fmt(150 * scale)))
        self.w("\t\tUp: 0,1,0")
        self.w("\t\tLookAt: 0,%s,0" % fmt(20 * scale))
        self.w("\t}")
        self.w('\tModel: %d, "Model::Camera001", "Camera" {' % cam_id)
        self.w("\t\tVersion: 232")
        self.w("\t\tProperties70:  {")
        self.w('\t\t\tP: "Lcl Translation", "Lcl Translation", "", "A",0,%s,%s' % (fmt(20 * scale), fmt(150 * scale)))
        self.w('\t\t\tP: "Lcl Rotation", "Lcl Rotation", "", "A",0,90,0')
        self.w("\t\t}")
        self.w("\t}")
        self.conns.append('"OO",%d,%d' % (cam_attr, cam_id))
        self.conns.append('"OO",%d,%d' % (cam_id, root_id))
        light_id, light_attr = self.new_id(), self.new_id()
        self.w('\tNodeAttribute: %d, "NodeAttribute::Light001", "Light" {' % light_attr)
        self.w("\t\tProperties70:  {")
        self.w('\t\t\tP: "LightType", "enum", "", "",0')
        self.w('\t\t\tP: "Color", "Color", "", "A",1,0.9,0.8')
        self.w('\t\t\tP: "Intensity", "Number", "", "A",100')
        self.w("\t\t}")
        self.w('\t\tTypeFlags: "Light"')
        self.w("\t\tGeometryVersion: 124")
        self.w("\t}")
        self.w('\tModel: %d, "Model::Light001", "Light" {' % light_id)
        self.w("\t\tVersion: 232")
        self.w("\t\tProperties70:  {")
        self.w('\t\t\tP: "Lcl Translation", "Lcl Translation", "", "A",%s,%s,%s' % (fmt(30 * scale), fmt(60 * scale), fmt(40 * scale)))
        self.w("\t\t}")
        self.w("\t}")
        self.conns.append('"OO",%d,%d' % (light_attr, light_id))
        self.conns.append('"OO",%d,%d' % (light_id, root_id))


def write_fbx(path, unit_cm=1.0, up="y", geometric=False, extras=False):
    root, _ = build_robot()
    if geometric:
        # Every mesh keeps its node but its vertices move into a geometric
        # offset; the body (a mesh with children) too, which must not carry
        # the offset to its children.
        for n in root.walk():
            if n.mesh is not None and not n.skin:
                n.geo_t = (0.5, 1.0, -0.75)
    writer = FbxWriter(unit_cm=unit_cm, up=up, geometric=geometric, extras=extras)
    # The absolute texture name is of the machine that made the model; the
    # loader falls back to the model folder.
    text = writer.write(root, "D:/mirvo/art/robot/robot_face.tga")
    with open(path, "w", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------- textures


def tga_rle24(width, height, pixels_bgr_bottom_up):
    """Type 10 (run-length true colour), 24 bits, rows bottom to top."""
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, width, height, 24, 0))
    for y in range(height):
        row = pixels_bgr_bottom_up[y * width:(y + 1) * width]
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            if run > 1:
                out.append(0x80 | (run - 1))
                out.extend(row[x])
                x += run
            else:
                start = x
                x += 1
                while x < width and x - start < 128 and (x + 1 >= width or row[x + 1] != row[x]):
                    x += 1
                out.append(x - start - 1)
                for p in row[start:x]:
                    out.extend(p)
    out.extend(b"\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0")
    return bytes(out)


def face_texture(size=128):
    """White shell with the face in the lower-left quarter (UV 0..0.5):
    two blue eyes and a dark mouth on a light grey plate."""
    px = []
    half = size // 2
    for y in range(size):  # bottom to top
        for x in range(size):
            b, g, r = 240, 240, 236
            if x < half and y < half:
                u, v = x / half, y / half  # face space, v up
                b, g, r = 215, 210, 205
                for ex in (0.3, 0.7):
                    if (u - ex) ** 2 + (v - 0.62) ** 2 < 0.012:
                        b, g, r = 235, 140, 40
                if 0.3 < u < 0.7 and 0.25 < v < 0.32:
                    b, g, r = 40, 40, 45
                if u < 0.04 or u > 0.96 or v < 0.04 or v > 0.96:
                    b, g, r = 60, 60, 70
            px.append(bytes((b, g, r)))
    return tga_rle24(size, size, px)


FONT_3X5 = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001001001", "8": "111101111101111",
    "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111",
    "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101",
    "L": "100100100100111", "M": "101111111101101", "N": "110101101101101",
    "O": "010101101101010", "P": "110101110100100", "Q": "010101101110011",
    "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101",
    "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    ".": "000000000000010", ":": "000010000010000", "-": "000000111000000",
    "+": "000010111010000", "/": "001001010100100", "_": "000000000000111",
}


def font_texture():
    """95 glyph records (code, cell u0, v0, u1, v1, width, height, advance:
    int32 + 8 floats = 36 bytes) and a 256x256 luminance/opacity texture with
    the glyphs in 16 x 16 cells."""
    glyphs = bytearray()
    tex = bytearray(256 * 256 * 2)
    for i in range(95):
        ch = chr(32 + i)
        col, row = i % 16, i // 16
        u0, v0 = col / 16.0, row / 16.0
        glyphs += struct.pack("<i8f", 32 + i, u0, v0, u0 + 1 / 16.0, v0 + 1 / 16.0, 8.0, 12.0, 0.0, 9.0)
        pattern = FONT_3X5.get(ch.upper())
        if pattern is None:
            continue
        for py in range(5):
            for pxl in range(3):
                if pattern[py * 3 + pxl] != "1":
                    continue
                for dy in range(2):
                    for dx in range(2):
                        x = col * 16 + 4 + pxl * 2 + dx
                        y = row * 16 + 3 + py * 2 + dy
                        o = (y * 256 + x) * 2
                        tex[o] = 255
                        tex[o + 1] = 255
    assert len(glyphs) == 95 * 36
    return bytes(glyphs) + bytes(tex)


# ---------------------------------------------------------------- main


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "resources", "robot"))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=default_out, help="folder of the shipped model files")
    ap.add_argument("--variants", help="also write the test variants into this folder")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    write_fbx(os.path.join(args.out, "Mirvok7.fbx"))
    with open(os.path.join(args.out, "Mirvok7.xml"), "w", newline="\n") as f:
        f.write(motor_xml())
    with open(os.path.join(args.out, "robot_face.tga"), "wb") as f:
        f.write(face_texture())
    with open(os.path.join(args.out, "FBX_ASCII_TEXTURE"), "wb") as f:
        f.write(font_texture())
    if args.variants:
        os.makedirs(args.variants, exist_ok=True)
        write_fbx(os.path.join(args.variants, "Mirvok7_metres.fbx"), unit_cm=100.0)
        write_fbx(os.path.join(args.variants, "Mirvok7_zup.fbx"), up="z")
        write_fbx(os.path.join(args.variants, "Mirvok7_geometric.fbx"), geometric=True)
        write_fbx(os.path.join(args.variants, "Mirvok7_camlight.fbx"), extras=True)
        with open(os.path.join(args.variants, "robot_face.tga"), "wb") as f:
            f.write(face_texture())


if __name__ == "__main__":
    main()
