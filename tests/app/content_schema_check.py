#!/usr/bin/env python3
"""The content schema against the reader it describes (run by CTest).

  content_schema_check.py shipped SCHEMA FOLDER...       every .json below each folder matches
  content_schema_check.py refusals SCHEMA CONTENT-TOOL   the reader refuses what the schema refuses,
                                                         and takes what it takes, on a table of files
  content_schema_check.py committed GENERATED COMMITTED  the copy kept for editors is the generated one

The schema is checked with Debian's python3-jsonschema (draft 2020-12); the reader is the content
tool's `validate`, run on a content folder of its own for each case.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

import jsonschema

# A content folder is this build and scene, with the case's file written over one of them.
BUILD = {"scenes": ["scenes/s.json"]}
SCENE = {}


def obj(*components, **entries):
    """An object "A" with these components and entries."""
    return dict({"name": "A", "components": list(components)}, **entries)


def scene(*objects, **entries):
    return dict({"objects": list(objects)}, **entries)


def box(**fields):
    return dict({"type": "Engine.Physics.BoxCollider"}, **fields)


# A template with a box collider, and an instance of it.
TEMPLATE = {"name": "T", "components": [box()], "children": [{"name": "C"}]}


def instance(**entries):
    return scene(dict({"instance": "T"}, **entries), templates=[TEMPLATE])


def override(**entries):
    return instance(overrides=[entries])


def asset(**entries):
    return {"assets": [entries]}


# (what is wrong, file, document, the JSON Pointer the reader names).
REFUSED = [
    # The file as a whole
    ("not an object", "scenes/s.json", [], ""),
    ("unknown top-level entry", "scenes/s.json", {"object": []}, "/object"),
    ("schema address not a text", "scenes/s.json", {"$schema": 1}, "/$schema"),
    ("schema address below the top", "scenes/s.json", scene(obj(**{"$schema": "x.json"})), "/objects/0/$schema"),
    ("a shared file's faulty asset", "assets/a.json", asset(type="Engine.Render.Material", name="M", shader="toon"), "/assets/0/shader"),
    # Types
    ("unknown component type", "scenes/s.json", scene(obj({"type": "Nope"})), "/objects/0/components/0/type"),
    ("data asset type as a component", "scenes/s.json", scene(obj({"type": "Engine.Render.Material"})), "/objects/0/components/0/type"),
    ("component type as a data asset", "scenes/s.json", asset(type="Engine.Physics.BoxCollider", name="B"), "/assets/0/type"),
    ("component without a type", "scenes/s.json", scene(obj({})), "/objects/0/components/0/type"),
    ("type name not a text", "scenes/s.json", scene(obj({"type": 1})), "/objects/0/components/0/type"),
    ("a type's name cut short mid-word", "scenes/s.json", scene(obj({"type": "Collider"})), "/objects/0/components/0/type"),
    # Fields of every kind
    ("unknown field", "scenes/s.json", scene(obj(box(sise=[1, 1, 1]))), "/objects/0/components/0/sise"),
    ("boolean given a number", "scenes/s.json", scene(obj(box(isTrigger=1))), "/objects/0/components/0/isTrigger"),
    ("enabled given a text", "scenes/s.json", scene(obj(box(enabled="yes"))), "/objects/0/components/0/enabled"),
    ("whole number with a fraction", "scenes/s.json", scene(obj({"type": "Engine.Render.ParticleSystem", "burstCount": 1.5})),
     "/objects/0/components/0/burstCount"),
    ("whole number below its least", "scenes/s.json", scene(obj({"type": "Engine.Render.ParticleSystem", "burstCount": -1})),
     "/objects/0/components/0/burstCount"),
    ("whole number beyond 32 bits", "scenes/s.json", scene(obj({"type": "Engine.Render.VirtualCamera", "priority": 3000000000})),
     "/objects/0/components/0/priority"),
    ("number below its least", "scenes/s.json", scene(obj({"type": "Engine.Physics.RigidBody", "mass": 0.0000999})),
     "/objects/0/components/0/mass"),
    ("number above its most", "scenes/s.json", scene(obj({"type": "Engine.Render.Camera", "fieldOfView": 179.5})),
     "/objects/0/components/0/fieldOfView"),
    ("number beyond a float", "scenes/s.json", scene(obj({"type": "Engine.UI.Animator", "speed": 1e39})), "/objects/0/components/0/speed"),
    ("number given a text", "scenes/s.json", scene(obj({"type": "Engine.Audio.SoundPlayer", "volume": "loud"})),
     "/objects/0/components/0/volume"),
    ("text given a number", "scenes/s.json", scene(obj({"type": "Engine.UI.Image", "sprite": 3})), "/objects/0/components/0/sprite"),
    ("3-vector of two numbers", "scenes/s.json", scene(obj(box(size=[1, 1]))), "/objects/0/components/0/size"),
    ("3-vector holding a text", "scenes/s.json", scene(obj(box(size=[1, "2", 3]))), "/objects/0/components/0/size/1"),
    ("2-vector of three numbers", "scenes/s.json", scene(obj({"type": "Engine.UI.RectTransform", "pivot": [0, 0, 0]})),
     "/objects/0/components/0/pivot"),
    ("colour channel above 1", "scenes/s.json", scene(obj({"type": "Engine.UI.Image", "color": [1, 1, 2]})), "/objects/0/components/0/color"),
    ("colour of five channels", "scenes/s.json", scene(obj({"type": "Engine.UI.Image", "color": [1, 1, 1, 1, 1]})),
     "/objects/0/components/0/color"),
    ("colour text not hexadecimal", "scenes/s.json", scene(obj({"type": "Engine.UI.Image", "color": "#12345g"})),
     "/objects/0/components/0/color"),
    ("colour text with a line break", "scenes/s.json", scene(obj({"type": "Engine.UI.Image", "color": "#123456\n"})),
     "/objects/0/components/0/color"),
    ("enumeration name unknown", "scenes/s.json", scene(obj({"type": "Engine.Render.MeshRenderer", "mesh": "Cube"})),
     "/objects/0/components/0/mesh"),
    ("enumeration number past the last", "scenes/s.json", scene(obj({"type": "Engine.Render.MeshRenderer", "mesh": 3})),
     "/objects/0/components/0/mesh"),
    ("enumeration given a boolean", "scenes/s.json", scene(obj({"type": "Engine.Render.MeshRenderer", "mesh": True})),
     "/objects/0/components/0/mesh"),
    ("object reference given a number", "scenes/s.json", scene(obj({"type": "Engine.UI.Slider", "fillRect": 5})),
     "/objects/0/components/0/fillRect"),
    ("data asset reference given a list", "scenes/s.json", scene(obj({"type": "Engine.Render.MeshRenderer", "material": ["Wall"]})),
     "/objects/0/components/0/material"),
    ("template reference given a number", "scenes/s.json", asset(type="Ingame.AI.AiData", name="D", bulletTemplate=1),
     "/assets/0/bulletTemplate"),
    ("list given an object", "scenes/s.json", scene(obj({"type": "Engine.UI.Button", "onClickOperations": {}})),
     "/objects/0/components/0/onClickOperations"),
    ("list element of the wrong kind", "scenes/s.json", scene(obj({"type": "Engine.UI.Button", "onClickOperations": [1]})),
     "/objects/0/components/0/onClickOperations/0"),
    ("record with an unknown field", "scenes/s.json", asset(type="Ingame.Graphics.BlintFeature", name="F", settings={"materal": None}),
     "/assets/0/settings/materal"),
    ("record field of the wrong kind", "scenes/s.json", asset(type="Ingame.Graphics.BlintFeature", name="F", settings={"material": 1}),
     "/assets/0/settings/material"),
    ("record given a list", "scenes/s.json", asset(type="Ingame.Graphics.BlintFeature", name="F", settings=[]), "/assets/0/settings"),
    # Data assets
    ("data asset without a name", "scenes/s.json", asset(type="Engine.Render.Material"), "/assets/0/name"),
    ("data asset name not a text", "scenes/s.json", asset(type="Engine.Render.Material", name=5), "/assets/0/name"),
    ("assets not a list", "scenes/s.json", {"assets": {}}, "/assets"),
    # Objects
    ("object without a name", "scenes/s.json", scene({}), "/objects/0/name"),
    ("unknown entry of an object", "scenes/s.json", scene(obj(colour=1)), "/objects/0/colour"),
    ("active not a boolean", "scenes/s.json", scene(obj(active="yes")), "/objects/0/active"),
    ("position of two numbers", "scenes/s.json", scene(obj(position=[1, 2])), "/objects/0/position"),
    ("components not a list", "scenes/s.json", scene({"name": "A", "components": {}}), "/objects/0/components"),
    ("component not an object", "scenes/s.json", scene(obj(1)), "/objects/0/components/0"),
    ("children not a list", "scenes/s.json", scene(obj(children={})), "/objects/0/children"),
    ("child not an object", "scenes/s.json", scene(obj(children=[1])), "/objects/0/children/0"),
    ("objects not a list", "scenes/s.json", {"objects": {}}, "/objects"),
    # Instances and overrides
    ("instance with components", "scenes/s.json", instance(components=[]), "/objects/0/components"),
    ("instance's template not a text", "scenes/s.json", scene({"instance": 1}), "/objects/0/instance"),
    ("instance inside a template", "scenes/s.json", {"templates": [{"name": "T", "children": [{"instance": "U"}]}]},
     "/templates/0/children/0/instance"),
    ("override without a type", "scenes/s.json", override(), "/objects/0/overrides/0/type"),
    ("override of an unknown field", "scenes/s.json", override(type="Engine.Physics.BoxCollider", sise=[1, 1, 1]),
     "/objects/0/overrides/0/sise"),
    ("override's object not a text", "scenes/s.json", override(object=1, type="Engine.Physics.BoxCollider"),
     "/objects/0/overrides/0/object"),
    ("override's enabled not a boolean", "scenes/s.json", override(type="Engine.Physics.BoxCollider", enabled=0),
     "/objects/0/overrides/0/enabled"),
    ("overrides not a list", "scenes/s.json", instance(overrides={}), "/objects/0/overrides"),
    # Layers
    ("layer number past 31", "scenes/s.json", {"layers": {"32": "Far"}}, "/layers/32"),
    ("layer number with a leading zero", "scenes/s.json", {"layers": {"08": "Near"}}, "/layers/08"),
    ("engine's layer renamed", "scenes/s.json", {"layers": {"0": "Floor"}}, "/layers/0"),
    ("layer name empty", "scenes/s.json", {"layers": {"8": ""}}, "/layers/8"),
    ("layer name not a text", "scenes/s.json", {"layers": {"8": 8}}, "/layers/8"),
    ("layers not an object", "scenes/s.json", {"layers": []}, "/layers"),
    ("object's layer past 31", "scenes/s.json", scene(obj(layer=32)), "/objects/0/layer"),
    ("object's layer an empty name", "scenes/s.json", scene(obj(layer="")), "/objects/0/layer"),
    ("object's layer given a list", "scenes/s.json", scene(obj(layer=[0])), "/objects/0/layer"),
    # build.json
    ("build without scenes' files", "build.json", {"scenes": []}, "/scenes"),
    ("build's scenes not a list", "build.json", {"scenes": "scenes/s.json"}, "/scenes"),
    ("build's scene not a text", "build.json", {"scenes": [1]}, "/scenes/0"),
    ("build's renderer not a text", "build.json", {"scenes": ["scenes/s.json"], "renderer": 1}, "/renderer"),
    ("unknown build entry", "build.json", {"scenes": ["scenes/s.json"], "levels": []}, "/levels"),
    ("build's schema address not a text", "build.json", {"scenes": ["scenes/s.json"], "$schema": True}, "/$schema"),
]

# Written as authors write them, and taken by both.
ACCEPTED = [
    ("a scene naming its schema", "scenes/s.json", {"$schema": "../../docs/content.schema.json", "objects": [obj()]}),
    ("a build naming its schema", "build.json", {"$schema": "../docs/content.schema.json", "scenes": ["scenes/s.json"], "renderer": None}),
    ("short type names", "scenes/s.json", scene(obj({"type": "BoxCollider"}, {"type": "Physics.SphereCollider"}))),
    ("colours as texts and lists", "scenes/s.json",
     scene(obj({"type": "Engine.UI.Image", "color": "#aBcDeF80"}), {"name": "B", "components": [{"type": "Image", "color": [0, 0.5, 1]}]})),
    ("an enumeration by number, a whole number written 2.0", "scenes/s.json",
     scene(obj({"type": "Engine.Render.MeshRenderer", "mesh": 2}, {"type": "Engine.Render.ParticleSystem", "burstCount": 2.0}))),
    ("numbers at their limits", "scenes/s.json",
     scene(obj({"type": "Engine.Physics.RigidBody", "mass": 0.0001}, {"type": "Engine.Render.Camera", "fieldOfView": 179}))),
    ("the engine's layer restated, a free one named and used", "scenes/s.json",
     {"layers": {"0": "Default", "9": "Player"}, "objects": [obj(layer="Player"), {"name": "B", "layer": 31}]}),
    ("an instance with an override", "scenes/s.json",
     instance(name="I", layer=2, position=[0, 1, 0], overrides=[{"type": "BoxCollider", "enabled": False, "size": [2, 2, 2]}])),
    ("references left null", "scenes/s.json", scene(obj({"type": "Engine.UI.Slider", "fillRect": None, "onValueChangedTargets": [None]}))),
]


def pointer_steps(pointer):
    return [] if pointer == "" else [step.replace("~1", "/").replace("~0", "~") for step in pointer[1:].split("/")]


def pointer_of(path):
    return "".join("/" + str(step).replace("~", "~0").replace("/", "~1") for step in path)


def schema_refusals(validator, document):
    """The JSON Pointers at which the schema refuses the document."""
    return sorted({pointer_of(error.absolute_path) for error in validator.iter_errors(document)}, key=len)


def write_folder(folder, file, document):
    files = {"build.json": json.dumps(BUILD), "scenes/s.json": json.dumps(SCENE)}
    files[file] = json.dumps(document)
    for relative, text in files.items():
        path = folder / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def reader_findings(tool, file, document):
    """The content tool's exit status and its findings, as (file relative to the folder, pointer)."""
    with tempfile.TemporaryDirectory() as temp:
        folder = pathlib.Path(temp) / "content"
        write_folder(folder, file, document)
        run = subprocess.run([tool, "validate", "--content", str(folder)], capture_output=True, text=True, timeout=60)
        findings = []
        for line in run.stdout.splitlines():
            where, _, rest = line.partition(": ")
            pointer, _, reason = rest.partition(": ")
            # FILE:LINE:COLUMN, or FILE alone for a file that has no text to place the fault in.
            where = re.sub(r":\d+:\d+$", "", where)
            relative = pathlib.Path(where).relative_to(folder).as_posix() if where.startswith(str(folder)) else where
            findings.append((relative, "" if pointer == "/" else pointer, reason))
        return run.returncode, findings


def check_refusals(schema_file, tool):
    validator = load_validator(schema_file)
    faults = []
    for what, file, document, pointer in REFUSED:
        status, findings = reader_findings(tool, file, document)
        if status != 1 or not findings or findings[0][:2] != (file, pointer):
            faults.append(f"{what}: the reader should refuse {file} at {pointer or '/'}; it gave status {status}, {findings}")
        refusals = schema_refusals(validator, document)
        # The schema names the spot itself, or the object that holds the key the reader names
        # (an entry it does not allow, or one it needs).
        expected = pointer_steps(pointer)
        near = [p for p in refusals if pointer_steps(p) == expected[:len(pointer_steps(p))] and len(expected) - len(pointer_steps(p)) <= 1]
        if not near:
            faults.append(f"{what}: the schema should refuse {file} at {pointer or '/'} or the object holding it; "
                          f"it refuses at {refusals or 'nothing'}")
    for what, file, document in ACCEPTED:
        status, findings = reader_findings(tool, file, document)
        if status != 0:
            faults.append(f"{what}: the reader should take {file}; it gave status {status}, {findings}")
        refusals = schema_refusals(validator, document)
        if refusals:
            faults.append(f"{what}: the schema should take {file}; it refuses at {refusals}")
    return report(faults, f"{len(REFUSED)} refused and {len(ACCEPTED)} accepted files agree")


def load_validator(schema_file):
    schema = json.loads(pathlib.Path(schema_file).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def check_shipped(schema_file, folders):
    validator = load_validator(schema_file)
    faults = []
    count = 0
    for folder in folders:
        files = sorted(pathlib.Path(folder).rglob("*.json"))
        if not files:
            faults.append(f"{folder}: no .json file to check")
        for file in files:
            count += 1
            document = json.loads(file.read_text(encoding="utf-8"))
            for error in validator.iter_errors(document):
                faults.append(f"{file}: {pointer_of(error.absolute_path) or '/'}: {error.message}")
    return report(faults, f"{count} files match the schema")


def check_committed(generated, committed):
    if pathlib.Path(generated).read_bytes() == pathlib.Path(committed).read_bytes():
        return report([], f"{committed} is the schema the build made")
    return report([f"{committed} differs from the schema the build made ({generated}); "
                   f"write it again with: riposte-content schema {committed}"], "")


def report(faults, success):
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults")
        return 1
    print(success)
    return 0


def main(arguments):
    if len(arguments) >= 3 and arguments[0] == "shipped":
        return check_shipped(arguments[1], arguments[2:])
    if len(arguments) == 3 and arguments[0] == "refusals":
        return check_refusals(arguments[1], arguments[2])
    if len(arguments) == 3 and arguments[0] == "committed":
        return check_committed(arguments[1], arguments[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
