#include "vehicles/VehicleFile.h"

// The vehicle file's code is made once, here, for every user of the header.
template class zenthar::records::TypedRecordFile<zenthar::vehicles::VehicleRecordKind>;
