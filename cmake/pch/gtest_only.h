// The precompiled header of the test programs without Qt (engine, session, safe write).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
