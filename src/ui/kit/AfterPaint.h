#pragma once
// Work that waits for a widget to be on screen: `work` runs on the turn of the event loop after
// the widget's next paint, so what that paint shows is on screen first. A widget whose window is
// not shown has no paint to wait for: the work runs on the next turn. Dropped when `context` is
// destroyed first.

#include <functional>

class QObject;
class QWidget;

namespace quorvel::kit {

void afterNextPaint(QWidget* widget, QObject* context, std::function<void()> work);

} // namespace quorvel::kit
