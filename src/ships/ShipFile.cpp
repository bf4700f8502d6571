#include "ships/ShipFile.h"

// The ship file's code is made once, here, for every user of the header.
template class zenthar::records::TypedRecordFile<zenthar::ships::ShipRecordKind>;
