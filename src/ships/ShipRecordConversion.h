#pragma once

#include "ships/OptionalRules.h"
#include "ships/ShipRecord.h"
#include "ships/ShipRules.h"

#include <optional>
#include <string>

// Between a stored ship record and the design the editor works on: loading one, the checks of what a
// record can hold, and storing one.
namespace zenthar::ships {

/// A stored record as the editor first shows it: list bytes that name no entry of their list become -1
/// (a weapon by the faction's own table), flags 0 or 1, counts 0..255.
ShipDesign designFromRecord(const ShipRecord& record, const FactionRules& faction);

/// Loads a record the way the editor does: the values, default figures, an evaluation, the type limits
/// and a second evaluation. The stored Mass and Cost play no part.
void loadSheet(ShipSheet& sheet, const ShipRecord& record, const FactionRules& faction, const OptionalRules& options);

/// The message for a design that a record cannot hold, or nothing. A count byte holds 0..255: a count
/// above 255, or below 0 (a sign typed into the one box that takes any text), would be stored as some
/// other number, so both are refused; a count too large is named first.
std::optional<std::string> unstorableValue(const ShipDesign& design);

/// The message for a design whose figures wrapped (a count far beyond what any hull carries, or too many of
/// them), or nothing: its figures are not the design's, and saving it would store them as if they were.
/// Saving checks it after ValidateShip and unstorableValue.
std::optional<std::string> tooLargeToSave(const ShipSheet& sheet);

/// Fills the record `buffer` from the sheet for saving: the name cut to 20 characters, lists as their
/// entry (255 for none), counts and flags as bytes, Mass and Cost as the low 16 bits of the figures. A
/// faction without extra armour leaves the buffer's armour byte as it was.
void storeSheet(ShipRecord& buffer, const std::string& name, const ShipSheet& sheet, const FactionRules& faction);

} // namespace zenthar::ships
