#!/usr/bin/env python3
"""Validates JSON files against a JSON Schema (draft 2020-12), with Debian's python3-jsonschema.

    validate_json.py SCHEMA [FILE...]

Exit status 0 when every file is valid, 1 when one is not (each problem is printed), 2 when the schema
itself is no valid schema or the validator is missing. With no file, only the schema is checked."""
import json
import sys

try:
    import jsonschema
except ImportError:
    print("validate_json.py: python3-jsonschema is missing (scripts/deps.sh installs it)", file=sys.stderr)
    sys.exit(2)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print(f"{argv[1]}: not a valid schema: {error.message}", file=sys.stderr)
        return 2
    validator = jsonschema.Draft202012Validator(schema)
    status = 0
    for name in argv[2:]:
        with open(name, encoding="utf-8") as f:
            try:
                document = json.load(f)
            except json.JSONDecodeError as error:
                print(f"{name}: no JSON: {error}", file=sys.stderr)
                status = 1
                continue
        for error in sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path)):
            where = "/".join(str(p) for p in error.absolute_path) or "(the document)"
            print(f"{name}: {where}: {error.message}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
