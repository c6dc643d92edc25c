#pragma once

#include "host/core/load_error.h"

namespace annelid {

// A level file's problems take the shape every loader's do.
using LevelError = host::LoadError;
using LevelErrors = host::LoadErrors;

}  // namespace annelid
