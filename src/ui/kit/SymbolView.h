#pragma once
// A fixed-size picture of one of the shared symbols in one of the named colours.

#include "model/AssetCatalog.h"
#include "ui/kit/KitSymbols.h"

#include <QWidget>

#include <optional>

namespace quorvel::kit {

class SymbolView : public QWidget {
    Q_OBJECT
public:
    explicit SymbolView(symbols::Symbol symbol, const ColorResource* color, int side = 16, QWidget* parent = nullptr);

    // Shows this symbol in this colour (no colour: the text colour of the palette); none hides it.
    void setSymbol(std::optional<symbols::Symbol> symbol, const ColorResource* color);
    std::optional<symbols::Symbol> symbol() const { return m_symbol; }
    const ColorResource* colorResource() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<symbols::Symbol> m_symbol;
    const ColorResource* m_color = nullptr;
};

} // namespace quorvel::kit
