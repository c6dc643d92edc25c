#include "top/top.h"

#include "base/base.h"
