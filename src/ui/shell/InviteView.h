#pragma once
// The invitation page: the signed-in user's invitation codes, loaded from the backend each time
// the page is built, in the order received. A free code has a copy button (the code goes to the
// clipboard and a "Copied" toast confirms it); a used code is struck through and cannot be
// copied. A spinner shows while the load runs; it stops when the load fails (the error is
// toasted) or returns no codes.

#include "model/InviteCode.h"
#include "ui/shell/AccountPage.h"

#include <QList>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quorvel {
class AppState;
}

namespace quorvel::kit {
class LoadingView;
}

namespace quorvel {

class InviteView : public AccountPage {
    Q_OBJECT
public:
    // Builds the page with an empty list and starts the load.
    explicit InviteView(AppState* state, QWidget* parent = nullptr);

    // Where the list stands.
    enum class LoadStatus { Loading, Loaded, Empty, Failed, NoUser };
    LoadStatus loadStatus() const { return m_status; }

    // The codes of the last successful load, in the order received.
    const QList<InviteCode>& inviteCodes() const { return m_codes; }

    // Puts the code on the clipboard and shows the "Copied" toast.
    void copyCode(const QString& code);

Q_SIGNALS:
    // A load ended (with codes, with none, or with an error).
    void loadFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadInviteCodes();
    void applyCodes(const QList<InviteCode>& codes);
    void applyFailure();
    void rebuildRows();
    void updateStatus();
    void retranslate();

    AppState* m_state;
    QList<InviteCode> m_codes;
    LoadStatus m_status = LoadStatus::Loading;
    kit::LoadingView* m_loading;
    QLabel* m_notice;
    QScrollArea* m_scroll;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
};

} // namespace quorvel
