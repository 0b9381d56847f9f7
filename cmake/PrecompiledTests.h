// The tests' precompiled header: the engine's, and GoogleTest, which every test file reads.
#pragma once

#include "cmake/Precompiled.h"

#include <gtest/gtest.h>
