#pragma once
// The stand-in's archive builder, under the name the tests use.

#include "standin/ArchiveBuilder.h"

namespace quorvel::test {

using standin::ArchiveBuilder;

} // namespace quorvel::test
