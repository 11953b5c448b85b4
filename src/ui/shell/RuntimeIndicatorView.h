#pragma once
// The runtime-component indicator at the end of the top bar. It follows the first entry of the
// state's runtime messages: nothing while there is none, a progress ring while that component
// downloads, otherwise a download tile with a red dot whose confirmation starts the upgrade.

#include "model/RuntimeMessage.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <QMessageBox>

namespace quorvel {

class AppState;
class TopBarTile;
namespace kit {
class CircularProgressView;
}

class RuntimeIndicatorView : public QWidget {
    Q_OBJECT
public:
    enum class Look { Hidden, Ring, Tile };

    explicit RuntimeIndicatorView(AppState* state, QWidget* parent = nullptr);

    // What the indicator shows now.
    Look look() const { return m_look; }
    // The ring while the first component downloads (null otherwise).
    kit::CircularProgressView* ring() const { return m_ring; }
    // The download tile (hidden unless the first component waits or failed).
    TopBarTile* tile() const { return m_tile; }
    // The upgrade confirmation while it is open.
    QMessageBox* confirmation() const { return m_confirmation; }

    // The tile's action: opens the upgrade confirmation, or closes it when it is open.
    void toggleShowRuntimeUpgrade();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void retranslate();
    static const char* messageKey(RuntimeMessage::Category category);

    AppState* m_state;
    Look m_look = Look::Hidden;
    // The first entry as last shown; the confirmation upgrades this one.
    std::optional<RuntimeMessage> m_record;
    QWidget* m_ringHolder;
    kit::CircularProgressView* m_ring = nullptr;
    TopBarTile* m_tile;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace quorvel
