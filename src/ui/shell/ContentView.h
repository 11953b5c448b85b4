#pragma once
// The signed-in content: the top bar above the screen of the current tab. The session starts
// when the content is built and ends when it is destroyed.

#include <QWidget>

namespace quorvel {

class AppState;

class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(AppState* state, QWidget* parent = nullptr);
    ~ContentView() override;

private:
    AppState* m_state;
};

} // namespace quorvel
