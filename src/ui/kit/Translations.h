#pragma once
// The interface language: loads the compiled catalog of a locale (all areas merged into one
// file, built into the binary) and installs it, so every widget gets a LanguageChange event
// and re-reads its texts (qtTrId("Key_Name")).

#include "model/Types.h"

#include <QString>
#include <QStringList>

namespace quorvel::kit {

class Translations {
public:
    // The locale identifiers with a compiled catalog: "en", "zh-Hans", "de", ...
    static QStringList locales();
    // The resource path of a locale's compiled catalog.
    static QString catalogPath(const QString& localeId);
    // Installs the catalog of the language, replacing the one installed before. Returns false
    // (and keeps the current catalog) when the locale has no catalog.
    static bool install(quorvel::Language language);
    static bool install(const QString& localeId);
    // The locale identifier of the installed catalog (empty before the first install).
    static QString current();
};

} // namespace quorvel::kit
