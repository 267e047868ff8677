"""Render exported models for a look: one PNG each, or one contact sheet.

  blender -b --factory-startup --python tools/models/preview.py -- \
      [--rider assets/Models/Rider/Rider.glb] [--sheet OUT.png [--cols N] [--tile W]] \
      [--out DIR] [--views "az,el;az,el"] FILE.glb...

With --rider, the rider figure is put on every model's "Sheet" node, the way
the game seats it. With --sheet, every model is drawn into one labelled grid
(the contact sheet in docs/models.png); otherwise one PNG per model and view
goes to --out.
"""

import os
import sys

import bpy
import numpy as np

# Blender 3.4's glTF importer still names np.bool, which newer numpy dropped
if not hasattr(np, "bool"):
    np.bool = bool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import clear_scene  # noqa: E402
from render import render  # noqa: E402


def import_glb(path):
    before = set(bpy.context.scene.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    return [o for o in bpy.context.scene.objects if o not in before]


def load(path, rider):
    clear_scene()
    objs = import_glb(path)
    sheet = next((o for o in objs if o.name.split(".")[0] == "Sheet"), None)
    if rider and sheet is not None:
        bpy.context.view_layer.update()
        where = sheet.matrix_world.translation.copy()
        for o in import_glb(rider):
            if o.parent is None:
                o.location = where + o.location


def load_tile(path):
    """The rendered tile as an array (its label was stamped in by the render)."""
    img = bpy.data.images.load(path)
    w, h = img.size
    px = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)
    bpy.data.images.remove(img)
    return px


def main():
    argv = sys.argv[sys.argv.index("--") + 1:]
    rider, sheet, out, cols, tile = None, None, "/tmp/model-previews", 6, 240
    views = [(35.0, 22.0)]
    files = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a in ("--rider", "--sheet", "--out", "--cols", "--tile", "--views"):
            v = argv[i + 1]
            if a == "--rider":
                rider = v
            elif a == "--sheet":
                sheet = v
            elif a == "--out":
                out = v
            elif a == "--cols":
                cols = int(v)
            elif a == "--tile":
                tile = int(v)
            else:
                views = [tuple(float(x) for x in s.split(",")) for s in v.split(";")]
            i += 2
            continue
        files.append(a)
        i += 1
    os.makedirs(out, exist_ok=True)
    tiles = []
    for f in files:
        name = os.path.splitext(os.path.basename(f))[0]
        if os.sep + "Scenery" + os.sep in os.path.abspath(f):
            name = os.path.basename(os.path.dirname(os.path.abspath(f))) + "/" + name
        load(f, rider)
        if sheet:
            p = os.path.join(out, "_tile_%s.png" % name.replace("/", "_"))
            sc = bpy.context.scene
            sc.render.use_stamp = True
            sc.render.use_stamp_date = sc.render.use_stamp_time = False
            sc.render.use_stamp_render_time = sc.render.use_stamp_frame = False
            sc.render.use_stamp_camera = sc.render.use_stamp_scene = False
            sc.render.use_stamp_filename = sc.render.use_stamp_lens = False
            sc.render.use_stamp_memory = sc.render.use_stamp_hostname = False
            sc.render.use_stamp_frame_range = sc.render.use_stamp_marker = False
            sc.render.use_stamp_sequencer_strip = sc.render.use_stamp_time = False
            sc.render.use_stamp_note = True
            sc.render.stamp_note_text = name
            sc.render.stamp_font_size = 14
            render(p, views[0][0], views[0][1], size=(tile, tile))
            tiles.append(load_tile(p))
            os.remove(p)
        else:
            for k, (az, el) in enumerate(views):
                suffix = "" if k == 0 else "_%d" % k
                render(os.path.join(out, name.replace("/", "_") + suffix + ".png"), az, el)
    if sheet and tiles:
        rows = (len(tiles) + cols - 1) // cols
        h, w = tiles[0].shape[:2]
        grid = np.ones((rows * h, cols * w, 4), dtype=np.float32)
        grid[..., :3] = tiles[0][0, 0, :3]  # empty cells in the background colour
        for k, t in enumerate(tiles):
            r, c = divmod(k, cols)
            # image rows run bottom-up in Blender
            y0 = (rows - 1 - r) * h
            grid[y0:y0 + h, c * w:(c + 1) * w] = t
        img = bpy.data.images.new("sheet", cols * w, rows * h, alpha=False)
        img.pixels[:] = grid.ravel()
        settings = bpy.context.scene.render.image_settings
        settings.file_format = "PNG"
        settings.color_mode = "RGB"
        settings.compression = 100
        img.save_render(sheet, scene=bpy.context.scene)
        print("SHEET %s %dx%d" % (sheet, cols * w, rows * h))


main()
