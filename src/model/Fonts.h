#pragma once
// The eleven shared text styles of the screens: the system font at fixed sizes and weights.

#include <QFont>

namespace quorvel::Font {

const QFont& semibold30();
const QFont& semibold24();
const QFont& semibold18();
const QFont& semibold16();
const QFont& semibold14();
const QFont& medium14();
const QFont& regular14();
const QFont& regular12();
const QFont& semibold12();
const QFont& medium12();
const QFont& regular10();

} // namespace quorvel::Font
