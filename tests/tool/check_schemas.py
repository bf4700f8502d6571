#!/usr/bin/env python3
"""Checks zrtool's documents against the JSON Schemas it installs, with a real validator (Debian's
python3-jsonschema, draft 2020-12).

    check_schemas.py ZRTOOL SCHEMA_DIR [SAMPLE_DIR]

Every schema must be a valid draft 2020-12 schema. Then zrtool lists the sample files (when SAMPLE_DIR is
given) and files of random records it is given here (every byte at random: codes that name no entry, names
of any character, figures that wrap), in every format that writes JSON, and each document must match its
schema; the listings of ships and vehicles must also match the schema of the import, which reads them, and
their points must be written with two decimals. Documents that the import reads and a listing never writes
(format 1, list choices by name alone) must match it, and documents it refuses must not.
Exit status 0 when everything holds, 1 when something does not (each finding is printed), 2 when the
validator is missing."""
import json
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("check_schemas.py: python3-jsonschema is missing (scripts/deps.sh installs it)", file=sys.stderr)
    sys.exit(2)

SCHEMAS = ["ships", "vehicles", "fleet", "weapons", "ulmethi", "import"]
SHIP_RECORD = 96
VEHICLE_RECORD = 1345
WEAPON_RECORD = 60

findings = []


def finding(text):
    findings.append(text)
    print("check_schemas.py: " + text, file=sys.stderr)


def load_schemas(folder):
    validators = {}
    for kind in SCHEMAS:
        path = os.path.join(folder, f"zrtool-{kind}.schema.json")
        with open(path, encoding="utf-8") as f:
            schema = json.load(f)
        try:
            jsonschema.Draft202012Validator.check_schema(schema)
        except jsonschema.exceptions.SchemaError as error:
            finding(f"{path}: not a valid schema: {error.message}")
            continue
        validators[kind] = jsonschema.Draft202012Validator(schema)
    return validators


def problems(validator, document):
    return [("/".join(str(p) for p in e.absolute_path) or "(the document)") + ": " + e.message
            for e in validator.iter_errors(document)]


def expect_valid(validators, kind, text, what):
    if kind not in validators:
        return None
    try:
        document = json.loads(text)
    except json.JSONDecodeError as error:
        finding(f"{what}: no JSON: {error}")
        return None
    for problem in problems(validators[kind], document)[:5]:
        finding(f"{what} against zrtool-{kind}.schema.json: {problem}")
    return document


def expect_invalid(validators, kind, document, what):
    if kind in validators and not problems(validators[kind], document):
        finding(f"{what}: matches zrtool-{kind}.schema.json, which should refuse it")


def zrtool(program, args):
    run = subprocess.run([program] + args, capture_output=True)
    if run.returncode != 0:
        finding(f"zrtool {' '.join(args)}: exit {run.returncode}: {run.stderr.decode('utf-8', 'replace')}")
    return run.stdout.decode("utf-8")


def check_points(text, what):
    # The points are numbers written with their two decimals: the raw text says so, not a float.
    for match in re.finditer(r'"(basic|total)_points": ([^,}]*)', text):
        value = match.group(2)
        if value != "null" and not re.fullmatch(r"-?(0|[1-9][0-9]*)\.[0-9][0-9]", value):
            finding(f"{what}: {match.group(0)} is not a number with two decimals")


def random_file(path, record, records, rng):
    with open(path, "wb") as f:
        f.write(bytes(record))
        f.write(bytes(rng.getrandbits(8) for _ in range(record * records)))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, schema_dir = argv[1], argv[2]
    samples = argv[3] if len(argv) > 3 else None
    validators = load_schemas(schema_dir)
    rng = random.Random(2027)
    work = tempfile.mkdtemp(prefix="zrtool-schemas-")
    listings = []  # (args, schema kind)
    if samples:
        fleet, xantor, army = (os.path.join(samples, n) for n in ("FLEET.ZR2", "XANTOR.ZR1", "ARMY.TK2"))
        listings += [
            (["ships", fleet, "--json"], "ships"),
            (["ships", fleet, "--json", "--opt", "beam,armor,mass36"], "ships"),
            (["ships", xantor, "--xantor", "--json"], "ships"),
            (["vehicles", army, "--json"], "vehicles"),
            (["fleet", fleet, "1:2", "2:3", "3:2147483647", "--json"], "fleet"),
            (["weapons", os.path.join(samples, "TK_WPNS.DAT"), "--json"], "weapons"),
        ]
    listings.append((["ulmethi", "--json"], "ulmethi"))
    # Files of random records: every byte of every record at random.
    for n in range(4):
        ships = os.path.join(work, f"RANDOM{n}.ZR2")
        random_file(ships, SHIP_RECORD, 300, rng)
        listings += [(["ships", ships, "--json"], "ships"), (["ships", ships, "--xantor", "--json"], "ships"),
                     (["fleet", ships, "1:1", "100:65535", "--json"], "fleet")]
        army = os.path.join(work, f"RANDOM{n}.TK2")
        random_file(army, VEHICLE_RECORD, 60, rng)
        listings.append((["vehicles", army, "--json"], "vehicles"))
        weapons = os.path.join(work, f"RANDOM{n}.DAT")
        random_file(weapons, WEAPON_RECORD, 28, rng)
        listings.append((["weapons", weapons, "--json"], "weapons"))

    imported = []
    for args, kind in listings:
        what = "zrtool " + " ".join(os.path.basename(a) for a in args)
        text = zrtool(program, args)
        document = expect_valid(validators, kind, text, what)
        if kind in ("ships", "vehicles"):
            check_points(text, what)
            if document is not None:
                expect_valid(validators, "import", text, what + " as a document to import")
                imported.append((kind, document))
    if not imported:
        finding("no listing of ships or vehicles was checked")
        return 1

    # What the import takes beyond the listing's own shape: the first format, whose points were texts, and
    # list choices given by their names alone, and what it refuses.
    vehicles = next(d for k, d in imported if k == "vehicles")
    first = json.loads(json.dumps(vehicles))
    first["format"] = 1
    for entry in first["entries"]:
        for key in ("basic_points", "total_points"):
            if entry[key] is not None:
                entry[key] = f"{entry[key]:.2f}"
    expect_valid(validators, "import", json.dumps(first), "a vehicle document of format 1")
    expect_invalid(validators, "vehicles", first, "a vehicle listing of format 1 with points as texts")
    ships = next(d for k, d in imported if k == "ships")
    by_name = json.loads(json.dumps(ships))
    for entry in by_name["entries"]:
        for key in ("type", "ecm", "sensors", "streamlining"):
            del entry[key]
        for line in entry["weapons"]:
            del line["weapon"]
    expect_valid(validators, "import", json.dumps(by_name), "a ship document with the list choices by name")
    for what, change in [
        ("an unknown key", lambda e: e.update(thurst=e.pop("thrust"))),
        ("a key missing", lambda e: e.pop("armor")),
        ("a code and its name both missing", lambda e: (e.pop("ecm"), e.pop("ecm_name"))),
        ("a flag that is a number", lambda e: e.update(ftl=1)),
        ("a name that names no entry", lambda e: e.update(type_name="Dreadnought")),
    ]:
        broken = json.loads(json.dumps(ships))
        change(broken["entries"][0])
        expect_invalid(validators, "import", broken, what)
    expect_invalid(validators, "import", dict(ships, format=3), "a document of format 3")
    expect_invalid(validators, "ships", dict(ships, extra=1), "a listing with a key of its own")
    return 1 if findings else 0


if __name__ == "__main__":
    status = main(sys.argv)
    print("check_schemas.py: " + ("every document matches its schema" if status == 0 else f"{len(findings)} findings"))
    sys.exit(status)
