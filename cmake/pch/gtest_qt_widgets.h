// The test programs' precompiled header: GoogleTest beside the program's Qt headers.
#pragma once

#include <gtest/gtest.h>

#include "qt_widgets.h"
