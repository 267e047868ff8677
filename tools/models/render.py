"""Workbench preview renders of whatever is in the Blender scene."""

import math

import bpy
from mathutils import Vector


def scene_bounds():
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for ob in bpy.context.scene.objects:
        if ob.type != "MESH":
            continue
        for c in ob.bound_box:
            w = ob.matrix_world @ Vector(c)
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
    return lo, hi


def render(path, azimuth=35.0, elevation=25.0, size=(640, 480), lens=50.0):
    """Workbench render of the whole scene seen from the front (game +z) at a 3/4 angle.

    azimuth: degrees around the vertical, 0 = straight at the front,
    positive = from the object's right-hand side (game +x)."""
    sc = bpy.context.scene
    bpy.context.view_layer.update()
    lo, hi = scene_bounds()
    c = (lo + hi) / 2
    rad = max((hi - lo).length / 2, 0.2)
    cam_data = bpy.data.cameras.new("PreviewCam")
    cam_data.lens = lens
    cam = bpy.data.objects.new("PreviewCam", cam_data)
    sc.collection.objects.link(cam)
    az, el = math.radians(azimuth), math.radians(elevation)
    # front of the object is Blender -y; its right-hand side is +x
    d = Vector((math.sin(az) * math.cos(el), -math.cos(az) * math.cos(el), math.sin(el)))
    vfov = 2 * math.atan(18.0 * size[1] / size[0] / lens)
    dist = rad / math.sin(vfov / 2) * 0.95
    cam.location = c + d * dist
    cam.rotation_euler = (-d).to_track_quat("-Z", "Y").to_euler()
    cam_data.clip_end = dist * 4
    sc.camera = cam
    sc.render.engine = "BLENDER_WORKBENCH"
    sc.display.shading.light = "STUDIO"
    sc.display.shading.color_type = "VERTEX"
    sc.display.shading.show_object_outline = True
    sc.display.shading.show_cavity = False
    sc.display_settings.display_device = "sRGB"
    sc.view_settings.view_transform = "Standard"
    sc.render.resolution_x, sc.render.resolution_y = size
    sc.render.resolution_percentage = 100
    sc.render.film_transparent = False
    if sc.world is None:
        sc.world = bpy.data.worlds.new("World")
    sc.world.color = (0.62, 0.7, 0.78)
    sc.render.filepath = path
    bpy.ops.render.render(write_still=True)
    bpy.data.objects.remove(cam)
