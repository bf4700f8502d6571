#pragma once

#include "records/Error.h"
#include "shell/AppState.h"
