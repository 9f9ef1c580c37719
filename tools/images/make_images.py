#!/usr/bin/env python3
"""Writes the SVG sources of the editor's images.

Every image a style sheet, form or code of the program names is drawn here as a
small SVG; tools/images/render-images.sh renders each to the PNG name the
program uses. Output: resources/images/svg/<name>.svg (compiled-in images) and
resources/images/svg_res/<name>.svg (images of the runtime resource folder).
"""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

ACCENT = "#10b5e5"
LIGHT = "#d3d3d3"

# Button faces: normal, hover (hl / sel) and pressed.
FACE = {
    "nor": ("#3a3a3a", "#5a5a5a"),
    "hl": ("#46505a", "#10b5e5"),
    "press": ("#1f2a33", "#0d8fb5"),
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def face(w, h, state, radius=4):
    fill, stroke = FACE[state]
    return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{radius}" '
                     f'fill="{fill}" stroke="{stroke}" stroke-width="1"/>')


def robot_picture():
    # Front view of the robot behind the servo buttons (144 x 251); the
    # buttons sit on its shoulders, arms, hips, knees and feet.
    body = f'''
<g fill="#5b5b5b" stroke="#8a8a8a" stroke-width="1.5" stroke-linejoin="round">
  <rect x="50" y="4" width="44" height="34" rx="9"/>
  <rect x="42" y="42" width="60" height="62" rx="8"/>
  <rect x="16" y="46" width="24" height="50" rx="8"/>
  <rect x="104" y="46" width="24" height="50" rx="8"/>
  <rect x="6" y="98" width="26" height="42" rx="9"/>
  <rect x="112" y="98" width="26" height="42" rx="9"/>
  <rect x="44" y="106" width="24" height="50" rx="6"/>
  <rect x="76" y="106" width="24" height="50" rx="6"/>
  <rect x="44" y="160" width="24" height="52" rx="6"/>
  <rect x="76" y="160" width="24" height="52" rx="6"/>
  <rect x="30" y="216" width="40" height="26" rx="6"/>
  <rect x="74" y="216" width="40" height="26" rx="6"/>
</g>
<rect x="58" y="14" width="28" height="12" rx="5" fill="#1c1c1c"/>
<circle cx="65" cy="20" r="3" fill="{ACCENT}"/>
<circle cx="79" cy="20" r="3" fill="{ACCENT}"/>
<rect x="62" y="56" width="20" height="20" rx="4" fill="#474747" stroke="#8a8a8a"/>'''
    return svg(144, 251, body)


def power_icon(color):
    return svg(21, 19, f'''<g fill="none" stroke="{color}" stroke-width="2" stroke-linecap="round">
<path d="M6.5 5.2 A6.5 6.5 0 1 0 14.5 5.2"/><line x1="10.5" y1="2" x2="10.5" y2="9.5"/></g>''')


def images():
    out = {}
    for state in ("nor", "hl", "press"):
        out[f"btn_reset_{state}"] = face(25, 23, state)
        out[f"btn_power_{state}"] = face(40, 30, state)
        out[f"btn_read_{state}"] = face(64, 52, state, radius=5)
    out["bg_top"] = svg(40, 30, '''<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2e2e2e"/><stop offset="1" stop-color="#1a1a1a"/></linearGradient></defs>
<rect width="40" height="30" fill="url(#g)"/><rect width="40" height="1" fill="#5a5a5a"/>
<rect y="29" width="40" height="1" fill="#0b0b0b"/><rect width="4" height="30" fill="''' + ACCENT + '"/>')
    out["mirvo"] = robot_picture()
    out["icon_dot_nor"] = svg(21, 21, '<circle cx="10.5" cy="10.5" r="9.5" fill="#2c2c2c" stroke="#9a9a9a" stroke-width="1.5"/>')
    out["icon_dot_sel"] = svg(21, 21, f'<circle cx="10.5" cy="10.5" r="9.5" fill="#0b6f8c" stroke="{ACCENT}" stroke-width="2"/>')
    for name, color in (("icon_reset_normal", LIGHT), ("icon_reset_hl", "#ffffff"), ("icon_reset_press", ACCENT)):
        out[name] = svg(20, 19, f'''<g fill="none" stroke="{color}" stroke-width="2" stroke-linecap="round">
<path d="M15.5 6 A6.5 6.5 0 1 0 16.5 11"/></g><path d="M12 2 L17.5 2.5 L16.5 8 Z" fill="{color}"/>''')
    out["icon_power"] = power_icon(LIGHT)
    out["icon_reduce"] = svg(21, 19, f'<rect x="4" y="8.5" width="13" height="2.5" rx="1" fill="{LIGHT}"/>')
    out["icon_add"] = svg(21, 19, f'<rect x="4" y="8.5" width="13" height="2.5" rx="1" fill="{LIGHT}"/>'
                                  f'<rect x="9.25" y="3.25" width="2.5" height="13" rx="1" fill="{LIGHT}"/>')
    out["line"] = svg(64, 4, f'<rect width="64" height="4" rx="2" fill="#6a6a6a"/><rect y="1" width="64" height="2" fill="{ACCENT}" opacity="0.6"/>')
    out["icon_slider"] = svg(17, 17, f'<circle cx="8.5" cy="8.5" r="7.5" fill="#f0f0f0" stroke="{ACCENT}" stroke-width="2"/>'
                                     f'<circle cx="8.5" cy="8.5" r="2.5" fill="{ACCENT}"/>')
    out["input"] = svg(48, 26, '<rect x="0.5" y="0.5" width="47" height="25" rx="3" fill="#f4f4f4" stroke="#8a8a8a"/>')
    out["icon_hand"] = svg(15, 16, f'''<g fill="{LIGHT}"><rect x="3" y="7" width="10" height="8" rx="3"/>
<rect x="3" y="2" width="2" height="7" rx="1"/><rect x="6" y="0.5" width="2" height="8" rx="1"/>
<rect x="9" y="1.5" width="2" height="7" rx="1"/><rect x="0.5" y="6" width="2" height="5" rx="1" transform="rotate(-20 1.5 8)"/></g>''')
    out["icon_whole"] = svg(15, 16, f'''<g fill="{LIGHT}"><circle cx="7.5" cy="2.5" r="2.3"/>
<rect x="4.5" y="5.5" width="6" height="5.5" rx="1.5"/><rect x="1" y="5.5" width="2.5" height="5" rx="1"/>
<rect x="11.5" y="5.5" width="2.5" height="5" rx="1"/><rect x="4.5" y="11" width="2.5" height="5" rx="1"/>
<rect x="8" y="11" width="2.5" height="5" rx="1"/></g>''')
    out["icon_foot"] = svg(17, 13, f'''<g fill="{LIGHT}"><rect x="2" y="0.5" width="5" height="8" rx="1.5"/>
<path d="M1 8 H11 Q16 8 16 11 V12.5 H1 Z"/></g>''')
    out["icon_dir"] = svg(16, 16, '''<path d="M1 3.5 H6 L7.5 5 H15 V13.5 H1 Z" fill="#c9a227" stroke="#8a6d12"/>
<rect x="1" y="6" width="14" height="7.5" fill="#e0b93a"/>''')
    # Play controls of the frame table's united play row.
    for name, color in (("", LIGHT), ("_hl", "#ffffff"), ("_dis", "#6a6a6a")):
        out["icon_play" + name] = svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="none" stroke="{color}" stroke-width="1.5"/>'
                                              f'<path d="M9.5 7 L17 12 L9.5 17 Z" fill="{color}"/>')
        out["icon_pause" + name] = svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="none" stroke="{color}" stroke-width="1.5"/>'
                                               f'<rect x="8" y="7" width="2.8" height="10" fill="{color}"/><rect x="13.2" y="7" width="2.8" height="10" fill="{color}"/>')
        out["icon_stop" + name] = svg(24, 24, f'<circle cx="12" cy="12" r="11" fill="none" stroke="{color}" stroke-width="1.5"/>'
                                              f'<rect x="8" y="8" width="8" height="8" fill="{color}"/>')
    out["icon_music"] = svg(20, 20, f'''<g fill="{LIGHT}"><circle cx="5" cy="15.5" r="3"/><circle cx="15" cy="13.5" r="3"/>
<path d="M7 15.5 V4 L18 1.5 V13.5 H16.5 V4.3 L8.5 6.1 V15.5 Z"/></g>''')
    out["icon_frame_add"] = svg(16, 15, f'<rect x="1.5" y="6.25" width="13" height="2.5" rx="1" fill="{LIGHT}"/>'
                                        f'<rect x="6.75" y="1" width="2.5" height="13" rx="1" fill="{LIGHT}"/>')
    # Template dock: search and the narrow file buttons.
    out["icon_search"] = svg(16, 16, f'<circle cx="6.5" cy="6.5" r="4.8" fill="none" stroke="{LIGHT}" stroke-width="2"/>'
                                     f'<line x1="10" y1="10" x2="14.5" y2="14.5" stroke="{LIGHT}" stroke-width="2.4" stroke-linecap="round"/>')
    out["icon_delete"] = svg(16, 16, f'<rect x="3" y="7" width="10" height="2.5" rx="1" fill="{LIGHT}"/>')
    # Timeline zoom buttons: a magnifier with a plus (in) and a minus (out),
    # drawn on the pixel grid so that the two signs stay apart at 16 px.
    lens = (f'<circle cx="7" cy="7" r="5.1" fill="none" stroke="{LIGHT}" stroke-width="1.7"/>'
            f'<line x1="10.8" y1="10.8" x2="14.6" y2="14.6" stroke="{LIGHT}" stroke-width="2.6" stroke-linecap="round"/>'
            f'<rect x="4" y="6" width="6" height="2" fill="#ffffff"/>')
    out["icon_zoom_in"] = svg(16, 16, lens + '<rect x="6" y="4" width="2" height="6" fill="#ffffff"/>')
    out["icon_zoom_out"] = svg(16, 16, lens)
    return out


def runtime_images():
    # Pictures the program loads from its resource folder at run time.
    return {
        "loginhead": svg(30, 30, f'''<rect x="0.5" y="0.5" width="29" height="29" rx="6" fill="#2c3e50" stroke="{ACCENT}"/>
<rect x="7" y="8" width="16" height="13" rx="4" fill="#d3d3d3"/>
<circle cx="12" cy="14" r="2" fill="{ACCENT}"/><circle cx="18" cy="14" r="2" fill="{ACCENT}"/>
<rect x="14" y="4" width="2" height="4" fill="#d3d3d3"/><rect x="10" y="23" width="10" height="3" rx="1" fill="#d3d3d3"/>'''),
    }


def write(folder, table):
    os.makedirs(folder, exist_ok=True)
    for name, text in sorted(table.items()):
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


def main():
    write(os.path.join(ROOT, "resources", "images", "svg"), images())
    write(os.path.join(ROOT, "resources", "images", "svg_res"), runtime_images())
    return 0


if __name__ == "__main__":
    sys.exit(main())
