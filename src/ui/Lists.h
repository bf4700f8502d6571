#pragma once

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QString;
class QWidget;

namespace zenthar::ui {

/// A new name box named `objectName`: a drop-down list of stored names whose text the user types. It takes
/// any name of up to `nameLength` characters that the record files' code page (Windows-1252) holds; more
/// characters, characters it lacks and control characters (below U+0020, and U+007F) are dropped as they
/// are typed or pasted. A name the program puts in the box (a stored one) is shown as it is. Return neither chooses an
/// entry nor adds the typed name to the list, and nothing completes a name from the list. It is as wide as
/// `nameLength` characters, however many names it lists, and its entries share one height, so that a list
/// of 65,535 names fills quickly.
QComboBox* nameBox(const QString& objectName, QWidget* parent, int nameLength);

/// Makes the keys that step through the closed list `list` (Up, Down, Page Up, Page Down, Home, End) pass
/// over the entries `allowed` refuses, to the next entry it allows in that direction; with none there the
/// list keeps its choice. An entry so reached is chosen as a user's pick is (the list's `activated`).
/// The open list and the mouse are left as they are.
void stepOverRefused(QComboBox* list, std::function<bool(int entry)> allowed);

/// Replaces the entries of `list` with `names` (UTF-8) in one go, without a signal. Qt then chooses the
/// first entry of a list that was empty; the caller sets the choice it wants.
void fillNames(QComboBox* list, const std::vector<std::string>& names);

} // namespace zenthar::ui
