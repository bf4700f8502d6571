#pragma once

#include <string>

namespace zenthar::testing {

/// Checks the JSON file `file` against the schema `schema` ("fleet", "ground-force"; the files of
/// data/schema that the program installs) with a real validator, python3-jsonschema (draft 2020-12), and
/// fails the test with the validator's findings when it is not valid. A cross build, which cannot run the
/// validator, checks nothing.
void expectMatchesSchema(const std::string& file, const std::string& schema);

/// Checks every roster (".ZRF") and ground force (".TKF") in the folder `folder` and its subfolders
/// against its schema: what a test leaves there is what the program wrote.
void expectDocumentsMatchSchemas(const std::string& folder);

/// The same for a document held in memory: written to a temporary file and checked.
void expectTextMatchesSchema(const std::string& text, const std::string& schema);

} // namespace zenthar::testing
