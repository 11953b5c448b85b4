#include "ui/shell/ContentView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"

#include <QVBoxLayout>

namespace quorvel {

ContentView::ContentView(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("contentView"));
    kit::Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_state->start(this, m_state->startSession(), [] {}, [](std::exception_ptr) {});
}

ContentView::~ContentView()
{
    m_state->endSession();
}

} // namespace quorvel
