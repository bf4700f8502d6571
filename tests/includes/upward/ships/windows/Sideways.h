#pragma once

#include "ui/Controls.h"
#include "vehicles/windows/Edittank.h"
