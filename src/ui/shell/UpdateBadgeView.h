#pragma once
// The application-update badge at the very end of the top bar: an up-arrow tile with a red dot,
// shown while the state knows of a newer version. Its confirmation shows the version's code and
// description and opens the download page (web addresses only).

#include <QPointer>

#include "ui/shell/TopBarTile.h"

#include <QMessageBox>

namespace quorvel {

class AppState;

class UpdateBadgeView : public TopBarTile {
    Q_OBJECT
public:
    explicit UpdateBadgeView(AppState* state, QWidget* parent = nullptr);

    // The update confirmation while it is open.
    QMessageBox* confirmation() const { return m_confirmation; }
    // The badge's action: opens the confirmation, or closes it when it is open.
    void toggleShowLatestApp();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void retranslate();

    AppState* m_state;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace quorvel
