/*
 * Defines the constants that tie each colour and picture identifier to its asset name. They are
 * defined out of line because a struct is still incomplete inside its own body and cannot hold an
 * initialized static member of its own type there. A new entry needs both a declaration in the
 * header and a definition here, or its use fails at link time.
 */
#include "model/AssetCatalog.h"

namespace quorvel {

// The one colour name without the "a" prefix. Each entry is a pointer to a string literal, which
// needs no freeing and is set before dynamic initialization starts, so other static objects may
// read it.
const ColorResource ColorResource::AccentColor{"AccentColor"};
const ColorResource ColorResource::aAccent{"aAccent"};
const ColorResource ColorResource::aBackground{"aBackground"};
const ColorResource ColorResource::aBlack{"aBlack"};
const ColorResource ColorResource::aGreen{"aGreen"};
const ColorResource ColorResource::aListBackground{"aListBackground"};
const ColorResource ColorResource::aOrange{"aOrange"};
const ColorResource ColorResource::aPrimary{"aPrimary"};
const ColorResource ColorResource::aRed{"aRed"};
const ColorResource ColorResource::aSecondary{"aSecondary"};
const ColorResource ColorResource::aSecondaryBackground{"aSecondaryBackground"};
const ColorResource ColorResource::aStroke{"aStroke"};
const ColorResource ColorResource::aWhite{"aWhite"};
const ColorResource ColorResource::aYellowBackground{"aYellowBackground"};

// Compare names by their text, not by pointer: the language does not promise that equal literals
// share one address.
const ImageResource ImageResource::a2a{"a2a"};
const ImageResource ImageResource::agent{"agent"};
const ImageResource ImageResource::backup{"backup"};
const ImageResource ImageResource::bottomPanel{"bottomPanel"};
const ImageResource ImageResource::broswer{"broswer"};
const ImageResource ImageResource::cloud{"cloud"};
const ImageResource ImageResource::config{"config"};
const ImageResource ImageResource::console{"console"};
const ImageResource ImageResource::copy{"copy"};
const ImageResource ImageResource::create{"create"};
const ImageResource ImageResource::credits{"credits"};
const ImageResource ImageResource::dashboard{"dashboard"};
const ImageResource ImageResource::data{"data"};
const ImageResource ImageResource::debug{"debug"};
const ImageResource ImageResource::desktop{"desktop"};
const ImageResource ImageResource::destroy{"destroy"};
const ImageResource ImageResource::dragSort{"dragSort"};
const ImageResource ImageResource::emptyAgent{"emptyAgent"};
// The one entry whose identifier and asset name differ: the trailing underscore belongs to the
// identifier only.
const ImageResource ImageResource::icon_{"icon"};
const ImageResource ImageResource::invite{"invite"};
const ImageResource ImageResource::logout{"logout"};
const ImageResource ImageResource::manage{"manage"};
const ImageResource ImageResource::market{"market"};
const ImageResource ImageResource::random{"random"};
const ImageResource ImageResource::refresh{"refresh"};
const ImageResource ImageResource::save{"save"};
const ImageResource ImageResource::settings{"settings"};
const ImageResource ImageResource::skills{"skills"};
const ImageResource ImageResource::sort{"sort"};
const ImageResource ImageResource::terminal{"terminal"};
const ImageResource ImageResource::user{"user"};
const ImageResource ImageResource::wallet{"wallet"};

} // namespace quorvel
