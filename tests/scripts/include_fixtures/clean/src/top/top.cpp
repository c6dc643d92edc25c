#include "top/top.h"

#include <vector>

#include "base/base.h"
#include "generated_version.h"
