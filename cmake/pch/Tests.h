// The common headers plus the test framework, compiled once for all test programs of one kind.
#pragma once

#include "Common.h"

#include <gtest/gtest.h>

#if __has_include(<QSignalSpy>)
#include <QSignalSpy>
#endif
