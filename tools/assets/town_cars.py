"""The family car and the town's parked cars.

car_body    the family car without its wheels, to the car's collider (2 x 1.5 x 4.5, origin on the
            ground between the axles, facing +Z): body with wheel arches, an open cabin (pillars and
            roof, so the family shows in their seats), seats, dashboard, steering wheel on the right
            (the driver's door is on +X), lights and bumpers
car_wheel   one wheel, 0.35 m in radius and 0.28 m wide along X, its origin at the hub: the car's
            wheel objects sit where the vehicle puts them, spin about X and steer about Y. The body
            is 1.7 m wide and the wheels' outer faces 0.94 m out, so the tyres stand out past its
            sides and a camera following the car sees them beside its tail
parked_car_blue, parked_car_yellow, parked_car_white
            the same car with its wheels in three paints and glass in its windows, for the streets
"""
import math

from meshes import (Mesh, Model, beam, bevel_box, box, box_between, compose, cylinder, cylinder_along_x, extrude,
                    rotation_x, rotation_z, to_document, translation)

WHEEL_RADIUS = 0.35
WHEEL_WIDTH = 0.28
HALF_TRACK = 0.8
AXLES = (1.3, -1.3)
BODY_WIDTH = 1.70


def _side_profile():
    """The body's side seen from +X as (z, y) points: sills with round arches over the wheels, the
    bonnet and the boot. The tail's underside rises behind the rear wheels, as a real car's does, so
    a camera following the car sees the tyres under it."""
    pts = [(-2.2, 0.55)]
    for axle in sorted(AXLES):
        r = 0.46
        base = 0.32
        pts.append((axle - r, base))
        for i in range(1, 8):
            a = math.pi - math.pi * i / 8.0
            pts.append((axle + r * math.cos(a), base + r * math.sin(a)))
        pts.append((axle + r, base))
    pts += [(2.22, 0.34), (2.26, 0.62), (2.2, 0.84), (1.9, 0.93), (0.95, 0.98), (-1.7, 0.98), (-2.15, 0.92),
            (-2.24, 0.66)]
    return pts


def _body(m, paint):
    m.material("Paint", paint)
    m.material("Trim", "#2b2d30")
    m.material("Chrome", "#c9ced3")
    m.material("Lights", "#fff6cf")
    m.material("Tail", "#d63a2f")
    m.material("Seats", "#5b4636")
    m.material("Inside", "#3b3f44")
    # The profile is drawn in (x, z) = (body z, body y) and stood up: extruded along +X.
    outline = [(z, y) for z, y in _side_profile()]
    shell = extrude(outline, BODY_WIDTH, base_y=-BODY_WIDTH / 2.0)
    # extrude() stands the outline on Y; turn it so Y becomes X, and the outline's (x, z) -> (z, y).
    stand = (0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0)
    m.add("Paint", shell.transformed(stand))
    # The cabin: pillars and a roof over the seats; the windows stay open.
    y0, y1 = 0.97, 1.62
    front_low, front_high, back_low, back_high = 0.85, 0.25, -1.62, -1.3
    for s in (1.0, -1.0):
        xl, xh = s * 0.78, s * 0.65
        m.add("Paint", beam((xl, y0, front_low), (xh, y1, front_high), 0.09),
              beam((xl, y0, -0.45), (xh, y1, -0.45), 0.1),
              beam((xl, y0, back_low), (xh, y1, back_high), 0.12))
    m.add("Paint", bevel_box((1.4, 0.09, 1.65), 0.04, (0.0, y1 + 0.03, (front_high + back_high) / 2.0)))
    m.add("Trim", box_between((-0.72, y0, front_low - 0.05), (0.72, y0 + 0.05, front_low + 0.04), faces="+y+z-z"))
    # Lights, bumpers, plates.
    for s in (1.0, -1.0):
        m.add("Lights", box((0.36, 0.14, 0.04), (s * 0.6, 0.74, 2.235), faces="+z+x-x+y"))
        m.add("Tail", box((0.32, 0.12, 0.04), (s * 0.62, 0.8, -2.235), faces="-z+x-x+y"))
    m.add("Chrome", box_between((-0.84, 0.32, 2.2), (0.84, 0.46, 2.32), faces="+x-x+y-y+z"),
          box_between((-0.84, 0.55, -2.34), (0.84, 0.69, -2.2), faces="+x-x+y-y-z"))
    m.add("Trim", box_between((-0.5, 0.55, 2.25), (0.5, 0.62, 2.26), faces="+z"))
    # The dark insides of the wheel arches.
    for axle in AXLES:
        m.add("Inside", box_between((-0.7, 0.34, axle - 0.45), (0.7, 0.78, axle + 0.45), faces="+x-x-y"))
    # Seats: low backs, and low head rests on the front ones only, so the riders' heads and
    # shoulders show over them to the camera following the car.
    for x in (-0.45, 0.45):
        m.add("Seats", bevel_box((0.55, 0.4, 0.14), 0.04, (x, 1.05, -0.05)))
        m.add("Seats", bevel_box((0.26, 0.1, 0.08), 0.03, (x, 1.3, -0.07)))
    m.add("Seats", bevel_box((1.5, 0.32, 0.14), 0.04, (0.0, 1.02, -1.42)))
    m.add("Inside", box_between((-0.76, 0.98, 0.55), (0.76, 1.12, 0.85)))
    wheel = compose(translation(0.45, 1.2, 0.5), rotation_x(-65))
    m.add("Trim", cylinder(0.17, 0.04, 12, (0.0, 0.0, 0.0)).transformed(wheel))
    m.add("Trim", beam((0.45, 1.0, 0.62), (0.45, 1.2, 0.5), 0.05))


def car_body():
    m = Model("car_body")
    _body(m, "#c0392b")
    return m


def _wheel(m, matrix=None, spokes=True):
    m.material("Tyre", "#333333")
    m.material("Rim", "#cfd4d8")
    m.material("Hub", "#7d848a")

    def place(mesh):
        return mesh if matrix is None else mesh.transformed(matrix)

    m.add("Tyre", place(cylinder_along_x(WHEEL_RADIUS, WHEEL_WIDTH, 14 if spokes else 10, smooth=True)))
    m.add("Rim", place(cylinder_along_x(0.21, WHEEL_WIDTH + 0.02, 10 if spokes else 8, smooth=False)))
    m.add("Hub", place(cylinder_along_x(0.07, WHEEL_WIDTH + 0.05, 6, smooth=False)))
    if not spokes:
        return
    # Five spokes on each face, so a turning wheel is seen to turn.
    for side in (1.0, -1.0):
        x = side * (WHEEL_WIDTH / 2.0 + 0.012)
        for i in range(5):
            spoke = compose(translation(x, 0.0, 0.0), rotation_x(72.0 * i), translation(0.0, 0.11, 0.0))
            m.add("Hub", place(box((0.02, 0.2, 0.05), (0.0, 0.0, 0.0), faces="+x-x+z-z").transformed(spoke)))


def car_wheel():
    m = Model("car_wheel")
    _wheel(m)
    return m


def _parked(name, paint):
    m = Model(name)
    _body(m, paint)
    m.material("Glass", "#8fb6cc")
    # Parked cars are empty: glass in their windows instead of riders.
    for s in (1.0, -1.0):
        side = Mesh().polygon([(s * 0.74, 0.98, 0.82), (s * 0.74, 0.98, -1.58), (s * 0.63, 1.6, -1.28),
                               (s * 0.63, 1.6, 0.27)][::(1 if s > 0 else -1)])
        m.add("Glass", side)
    m.add("Glass", Mesh().polygon([(-0.74, 0.98, 0.84), (0.74, 0.98, 0.84), (0.63, 1.6, 0.26), (-0.63, 1.6, 0.26)]),
          Mesh().polygon([(0.74, 0.98, -1.6), (-0.74, 0.98, -1.6), (-0.63, 1.6, -1.29), (0.63, 1.6, -1.29)]))
    for axle in AXLES:
        for s in (1.0, -1.0):
            # Parked wheels never turn: no spokes, fewer sides.
            _wheel(m, translation(s * HALF_TRACK, WHEEL_RADIUS, axle), spokes=False)
    return m


def parked_car_blue():
    return _parked("parked_car_blue", "#2e6fb7")


def parked_car_yellow():
    return _parked("parked_car_yellow", "#e5b731")


def parked_car_white():
    return _parked("parked_car_white", "#e9ecee")


MODELS = {
    "car_body": car_body,
    "car_wheel": car_wheel,
    "parked_car_blue": parked_car_blue,
    "parked_car_yellow": parked_car_yellow,
    "parked_car_white": parked_car_white,
}


def generate(out):
    for name, make in MODELS.items():
        out.model(name, to_document(make()))
