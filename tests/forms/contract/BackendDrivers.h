#pragma once

#include <gtest/gtest.h>

#include "ScriptedDriver.h"
#ifdef _WIN32
#include "Win32Driver.h"
#else
#include "QtDriver.h"
#endif

namespace forms::test {

// The back ends of this build, each through its driver.
#ifdef _WIN32
using BackendDrivers = ::testing::Types<ScriptedDriver, Win32Driver>;
#else
using BackendDrivers = ::testing::Types<ScriptedDriver, QtDriver>;
#endif

}  // namespace forms::test
