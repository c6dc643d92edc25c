#pragma once

#include "base/base_detail.h"
